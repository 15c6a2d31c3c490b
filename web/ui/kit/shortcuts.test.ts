import { expect, test, vi } from "vitest";
import { REDO_KEYS, shortcutText } from "./shortcuts";

test.each([
  ["X11; Linux x86_64", "Ctrl+Shift+Z"],
  ["Macintosh", "⇧⌘Z"],
])("a shortcut on %s reads %s", (userAgent, text) => {
  vi.stubGlobal("navigator", { userAgent });
  expect(shortcutText(REDO_KEYS)).toBe(text);
});
