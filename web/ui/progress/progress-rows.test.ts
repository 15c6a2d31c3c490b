// @vitest-environment jsdom
import { expect, test } from "vitest";
import { el } from "../kit/dom";
import { placeSplit } from "./progress-rows";
import type { ProgressLine } from "./report-lines";

const line = (canvasId: string, cardId: string, hours: number, group?: string): ProgressLine => ({
  canvasId,
  canvasTitle: "Reading",
  cardId,
  title: cardId,
  hours,
  fromFill: 0,
  toFill: 0.5,
  finished: false,
  ...(group && { group }),
});

test("two canvases of one title keep their own bars, and a canvas's lines of one group share one", () => {
  const split = placeSplit([line("Reading", "a", 1), line("Reading 2", "b", 3), line("Reading", "c", 1, "Rome")]);
  const bars = [...el("div", "", ...split).querySelectorAll(".progress-place")].map((place) =>
    [".progress-place-name", "em"].map((part) => place.querySelector(part)?.textContent),
  );
  expect(bars).toEqual([
    ["Reading", "3h"],
    ["Reading", "1h"],
    ["Reading › Rome", "1h"],
  ]);
});
