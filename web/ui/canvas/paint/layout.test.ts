import { describe, expect, test } from "vitest";
import type { Rect } from "../../../model/geometry";
import { cardArrow, reverseArrow } from "../../../model/ink";
import { segmentLength } from "../../../model/ink-geometry";
import { layoutArrow } from "./arrow-layout";
import { doneMarkMotion, doneMarkPlacement, restingDoneMark, tickPolyline } from "./done-mark";
import { coverTagLayout, doneMarkPlace, faceKind } from "./face-layout";
import { gridStep } from "./grid";
import { wrapText } from "./text-fitting";

test.each([
  [84, 27, "title"],
  [84, 26, "mark"],
  [83, 40, "chip"],
  [36, 40, "chip"],
  [35, 40, "mark"],
  [15, 40, "plain"],
])("a card of %d × %d carries a %s face", (w, h, kind) => expect(faceKind(w, h)).toBe(kind));

test("tags and done marks are left out where they do not fit", () => {
  expect([coverTagLayout(35, 60), coverTagLayout(60, 39), doneMarkPlace(47, 60)]).toEqual([
    undefined,
    undefined,
    undefined,
  ]);
  expect(coverTagLayout(36, 60)?.glyphPx).toBe(0);
  expect(doneMarkPlace(48, 60)).toEqual({ sizePx: 12, insetPx: 6 });
});

test.each([
  ["one two three", 7, 3, ["one two", "three"]],
  ["one two three four", 7, 2, ["one two", "three…"]],
  ["unpronounceable", 6, 2, ["unpron", "ounce…"]],
  ["a enormously long", 6, 1, ["a eno…"]],
  ["😀😀😀", 3, 2, ["😀", "😀…"]],
  ["word", 1, 1, [""]],
  ["", 9, 2, [""]],
])("wraps %j at width %d into %d lines", (text, width, maxLines, lines) =>
  expect(wrapText({ measureText: ({ length }) => ({ width: length }) }, text, width, maxLines)).toEqual(lines),
);

test.each([1.5, 28, 40, 55.9, 1200])("grid dots are 28 to 56 pixels apart at zoom %d", (zoom) => {
  expect(gridStep(zoom) * zoom).toBeGreaterThanOrEqual(28);
  expect(gridStep(zoom) * zoom).toBeLessThan(56);
});

test("the done mark grows in the centre, draws its tick and then travels to the corner", () => {
  const at = (ms: number) => doneMarkPlacement({ sizePx: 20, insetPx: 10 }, 200, 100, doneMarkMotion(ms));
  expect(doneMarkMotion(-5)).toMatchObject({ shown: 0, tick: 0, travel: 0 });
  expect(at(250).sizePx).toBeGreaterThan(48);
  expect(at(850)).toEqual({ x: 100, y: 50, sizePx: 48 });
  expect(at(1190)).toEqual({ x: 180, y: 80, sizePx: 20 });
  expect(doneMarkMotion(1190)).toEqual(restingDoneMark);
  expect([0, 0.2, 0.6].map((share) => tickPolyline(share).length)).toEqual([0, 2, 3]);
});

describe("arrows between two cards", () => {
  const arrow = cardArrow("arrow", "a", "b", 0.05);
  const cardsApart =
    (gap: number) =>
    (id: string): Rect => ({ x: id === "a" ? 0 : 2 + gap, y: 0, w: 2, h: 2 });

  test.each([
    [-1, { over: true, long: false }, 0.75],
    [0.5, { over: true, long: false }, 0.75],
    [5, { over: false, long: false }, 4.8],
    [13, { over: true, long: true }, 12.8],
  ])("%d apart", (gap, kind, length) => {
    const layout = layoutArrow(arrow, cardsApart(gap), 40, false);
    expect(layout).toMatchObject(kind);
    expect(layout?.strokes).toHaveLength(kind.long ? 2 : 1);
    expect(layout && segmentLength(layout.segment)).toBeCloseTo(length);
  });

  test("twins each step three widths to their own right", () => {
    const y = (twin: typeof arrow) => layoutArrow(twin, cardsApart(5), 40, true)?.segment.from.y;
    expect(y(arrow)).toBeCloseTo(1.15);
    expect(y(reverseArrow(arrow))).toBeCloseTo(0.85);
  });

  test("the cards cap the width, but never under 1.8 pixels", () => {
    const width = (zoom: number) => layoutArrow({ ...arrow, widthWorld: 1 }, cardsApart(9), zoom, false)?.widthWorld;
    expect(width(100)).toBeCloseTo(0.06);
    expect(width(10)).toBeCloseTo(0.18);
  });
});
