import { expect, test } from "vitest";
import { fitCamera } from "./camera";
import { detailLevelFor } from "./detail-levels";
import { flyPath } from "./fly-path";
import { contourLoops } from "./group-outline";
import { packInRows, packShelves } from "./packing";
import { besideHost, findFreeBlockSpot, findFreeSpot, isClear } from "./placement";

const origin = { x: 0, y: 0 };
const unit = { w: 1, h: 1 };
const viewport = { widthPx: 1000, heightPx: 800 };
const cells = (picture: string) =>
  picture.split("/").flatMap((row, y) => [...row].flatMap((mark, x) => (mark === "#" ? { x, y, ...unit } : [])));

test.each([
  ["#./.#", ["00 10 11 01", "11 21 22 12"]],
  [".#/#.", ["10 20 21 11", "01 11 12 02"]],
  ["#./##", ["00 10 11 21 22 02"]],
  ["###/#.#/###", ["00 30 33 03"]],
])("the contour of %s", (picture, loops) =>
  expect(contourLoops(cells(picture)).map((loop) => loop.map(({ x, y }) => `${x}${y}`).join(" "))).toEqual(loops),
);

test("shelves fill in beside the tallest card, and rows snake", () => {
  const centre = { x: 1, y: 1 };
  expect(packShelves([unit, { w: 1, h: 2 }, unit], centre, 0).map(({ x, y }) => `${x}${y}`)).toEqual([
    "10",
    "00",
    "11",
  ]);
  expect(packInRows([unit, unit, unit, unit], centre, 0).map(({ x, y }) => `${x}${y}`)).toEqual([
    "00",
    "10",
    "11",
    "01",
  ]);
  const [first, , third] = packInRows([unit, unit, unit], centre, 0.1);
  expect(third?.x).toBeCloseTo(first?.x ?? Number.NaN);
});

test("new cards land clear of the others", () => {
  const host = { x: -9, y: -5, w: 10, h: 10 };
  expect(findFreeSpot(unit, origin, [host], 0).x).toBeCloseTo(1.000001, 8);
  expect(besideHost(host, unit, [host], 0.5).x).toBe(1.5);
  const crowd = cells(`${"#".repeat(40)}/`.repeat(40));
  expect(isClear(findFreeBlockSpot({ w: 3, h: 3 }, { x: 20, y: 20 }, crowd, 0.2), crowd, 0.2)).toBe(true);
});

test("a fit avoids the side panel, and levels hold past their thresholds", () => {
  expect(fitCamera({ x: -5, y: 0, w: 10, h: 0 }, viewport, 0, { leftPx: 320, rightPx: 0 })).toEqual({
    x: -160 / 68,
    y: 0,
    zoom: 68,
  });
  const seen = [[2500], [2001, "mid"], [1999, "mid"], [2999, "far"]] as const;
  expect(seen.map(([w, previous]) => detailLevelFor({ w, h: 1 }, 1, previous))).toEqual(["mid", "mid", "far", "far"]);
});

test.each([0, 2e-6, 500])("a fly over %d units arrives without a jump", (x) => {
  const path = flyPath({ ...origin, zoom: 1200 }, { x, y: 0, zoom: 1.5 }, viewport);
  expect(path.at(1 - 1e-9)).toEqual({ x: expect.closeTo(x), y: 0, zoom: expect.closeTo(1.5) });
});
