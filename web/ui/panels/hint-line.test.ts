// @vitest-environment jsdom

import { expect, test, vi } from "vitest";
import { el } from "../kit/dom";
import { fakeSizes } from "../kit/testing/fake-sizes";
import { texts } from "../kit/testing/page-queries";
import { HintLine } from "./hint-line";

test("a second flash restarts the wait, and the latest hint returns after it", () => {
  vi.useFakeTimers();
  fakeSizes();
  const hint = new HintLine(document.body, el("div"));
  hint.flash("First");
  hint.set("Normal");
  vi.advanceTimersByTime(2000);
  hint.flash("Second");
  vi.advanceTimersByTime(2999);
  expect(texts(".hint")).toEqual(["Second"]);
  // Marked for as long as it lasts, so that a crowded stage still shows it, above the dock.
  expect(document.querySelector(".hint.is-flashed")).not.toBeNull();
  vi.advanceTimersByTime(1);
  expect(texts(".hint")).toEqual(["Normal"]);
  expect(document.querySelector(".hint.is-flashed")).toBeNull();
});
