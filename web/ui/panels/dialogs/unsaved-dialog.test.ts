// @vitest-environment jsdom

import { expect, test, vi } from "vitest";
import { Listeners } from "../../../model/listeners";
import { UnsavedDialog } from "./unsaved-dialog";

function setUp(count: number) {
  document.body.replaceChildren();
  const changes = new Listeners();
  const state = { count, reason: "Read-only file system" };
  const dialog = new UnsavedDialog(document.body, {
    get count() {
      return state.count;
    },
    get reason() {
      return state.reason;
    },
    watch: (listener) => changes.add(listener),
    retry: async () => {},
  });
  const end = vi.fn();
  const press = (text: string) =>
    [...document.querySelectorAll<HTMLButtonElement>(".unsaved-confirm button")]
      .find((key) => key.textContent === text)
      ?.click();
  return { dialog, state, changes, end, press };
}

test("with nothing unsaved the program ends without a question", () => {
  const { dialog, end } = setUp(0);
  expect([dialog.ask(end), dialog.isOpen, end.mock.calls.length]).toEqual([false, false, 0]);
});

test("asked, it says why, and ends once the changes are written or when the user says so, not when kept open", () => {
  const { dialog, state, changes, end, press } = setUp(2);
  expect(dialog.ask(end)).toBe(true);
  expect(document.querySelector(".unsaved-confirm")?.textContent).toContain(
    "Some changes are not saved yet: Read-only file system.",
  );
  press("Keep Brindle open");
  state.count = 0;
  changes.emit();
  expect([dialog.isOpen, end.mock.calls.length]).toEqual([false, 0]);

  state.count = 1;
  dialog.ask(end);
  state.count = 0;
  changes.emit();
  expect([dialog.isOpen, end.mock.calls.length]).toEqual([false, 1]);

  state.count = 1;
  dialog.ask(end);
  press("Quit without them");
  expect([dialog.isOpen, end.mock.calls.length]).toEqual([false, 2]);
});
