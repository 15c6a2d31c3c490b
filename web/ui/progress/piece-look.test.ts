import { expect, test } from "vitest";
import { clothDye, pieceLook, pixelsPerHour, scaleStep } from "./piece-look";

const image = (...pixels: [number, number, number, number][]) => new Uint8ClampedArray(pixels.flat());

test.each([
  ["a red cover", image([220, 20, 20, 255], [200, 30, 30, 255]), { hueDeg: 0, saturationPct: 46 }],
  ["a muted blue cover", image([90, 100, 140, 255]), { hueDeg: 228, saturationPct: 20 }],
  [
    "mostly blue, a little orange",
    image([20, 40, 220, 255], [20, 40, 220, 255], [230, 140, 20, 255]),
    { hueDeg: 234, saturationPct: 46 },
  ],
  ["a grey cover", image([120, 120, 120, 255], [200, 200, 200, 255]), { hueDeg: 40, saturationPct: 6 }],
  ["a see-through cover", image([220, 20, 20, 40]), { hueDeg: 40, saturationPct: 6 }],
  ["no pixels", image(), { hueDeg: 40, saturationPct: 6 }],
])("%s dyes the cloth %o", (_, pixels, dye) => expect(clothDye(pixels)).toEqual(dye));

test.each([
  [4, 700, 26, 1],
  [40, 700, 10.7, 5],
  [40, 300, 3, 5],
  [0, 700, 26, 1],
  [2000, 800, 0.264, 100],
])("the largest week of %sh on a %spx track gives %s px per hour and a key of %sh", (hours, track, perHour, step) => {
  expect(pixelsPerHour(hours, track)).toBeCloseTo(perHour, 1);
  expect(scaleStep(pixelsPerHour(hours, track))).toBe(step);
});

test("a card keeps its look, and looks stay within their ranges", () => {
  const looks = Array.from({ length: 400 }, (_, n) => pieceLook(`card-${n}`));
  expect(pieceLook("card-7")).toEqual(looks[7]);
  expect(new Set(looks.map((look) => look.cloth))).toEqual(new Set([0, 1, 2, 3, 4, 5]));
  for (const { widthPx, shiftPx } of looks) {
    expect(widthPx).toBeGreaterThanOrEqual(134);
    expect(widthPx).toBeLessThanOrEqual(152);
    expect(shiftPx).toBeLessThan(9);
  }
});
