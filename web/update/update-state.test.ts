import { expect, test } from "vitest";
import { readUpdateState, updateNote } from "./update-state";

test.each([
  [
    { kind: "ready", version: "0.5.0" },
    { kind: "ready", version: "0.5.0" },
  ],
  [{ kind: "upToDate", version: "0.5.0" }, { kind: "upToDate" }],
  [
    { kind: "downloading", version: "0.5.0" },
    { kind: "downloading", version: "0.5.0" },
  ],
  [{ kind: "ready" }, undefined],
  [{ kind: "restarting" }, undefined],
  [null, undefined],
  ["ready", undefined],
])("reads %j as %j", (value, state) => expect(readUpdateState(value)).toEqual(state));

test("only a ready update has a note", () => {
  expect(updateNote({ kind: "ready", version: "0.5.0" })).toEqual({
    text: "Restart to update",
    tooltip: "Version 0.5.0 is ready. Brindle restarts to install it.",
  });
  for (const kind of ["off", "idle", "checking", "upToDate", "failed"] as const)
    expect(updateNote({ kind })).toBe(undefined);
  expect(updateNote({ kind: "downloading", version: "0.5.0" })).toBe(undefined);
});
