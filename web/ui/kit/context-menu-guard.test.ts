// @vitest-environment jsdom
import { expect, test } from "vitest";
import { contextMenuGuard } from "./context-menu-guard";
import { el, withAttributes } from "./dom";

contextMenuGuard();

test.each([
  ["a text field", true, el("input")],
  ["a text area", true, el("textarea")],
  ["a slider", false, withAttributes(el("input"), { type: "range" })],
  ["the canvas", false, el("canvas")],
])("the engine's menu on %s: %s", (_name, stays, target) => {
  document.body.append(target);
  expect(target.dispatchEvent(new MouseEvent("contextmenu", { bubbles: true, cancelable: true }))).toBe(stays);
});
