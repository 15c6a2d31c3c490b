import { afterEach, expect, test, vi } from "vitest";
import { startUpdateClient } from "./update-client";

/** A shell that hears `update-changed` subscriptions and answers `update_status` with `status`. */
function stubShell(status: () => Promise<unknown>) {
  const calls: string[] = [];
  const handlers: ((event: { payload: unknown }) => void)[] = [];
  vi.stubGlobal("__SHELL__", {
    listen(event: string, handler: (event: { payload: unknown }) => void) {
      calls.push(`listen ${event}`);
      handlers.push(handler);
      return () => calls.push(`unlisten ${event}`);
    },
    invoke(command: string) {
      calls.push(command);
      return status();
    },
  });
  const send = (payload: unknown) => {
    for (const handler of handlers) handler({ payload });
  };
  return { calls, send };
}

afterEach(() => vi.unstubAllGlobals());

test("listens before it asks, and follows every change after the answer", async () => {
  const shell = stubShell(async () => ({ kind: "idle" }));
  const client = await startUpdateClient();
  expect(shell.calls).toEqual(["listen update-changed", "update_status"]);
  expect(client.state()).toEqual({ kind: "idle" });
  const seen: unknown[] = [];
  client.onChange((state) => seen.push(state));
  shell.send({ kind: "downloading", version: "0.5.0" });
  shell.send({ kind: "nonsense" });
  shell.send({ kind: "ready", version: "0.5.0" });
  expect(seen).toEqual([
    { kind: "downloading", version: "0.5.0" },
    { kind: "ready", version: "0.5.0" },
  ]);
  expect(client.state()).toEqual({ kind: "ready", version: "0.5.0" });
});

test("fails, and stops listening, when the shell cannot say where it stands", async () => {
  const shell = stubShell(() => Promise.reject("Command update_status not found"));
  await expect(startUpdateClient()).rejects.toBe("Command update_status not found");
  expect(shell.calls).toEqual(["listen update-changed", "update_status", "unlisten update-changed"]);
});

test("outside the shell updates are off", async () => {
  const client = await startUpdateClient();
  expect(client.state()).toEqual({ kind: "off" });
  expect(await client.check()).toEqual({ kind: "off" });
});
