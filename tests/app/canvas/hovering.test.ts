import { expect, test } from "vitest";
import {
  EDGE_PIXELS_ROUNDED_AWAY,
  launchOnSample,
  pixels,
  repaintWhole,
  untilStill,
} from "../../support/canvas-pixels";
import { until } from "../../support/until";

type Path = readonly (readonly [number, number])[];

// A frame in which only the hover moved paints only the cards and groups that gained or lost it. The paths, from the
// stage's middle, go from a group to another one and out of both; and from a small card to a large one and back, then
// onto the bare canvas, leaving a ring behind each time.
test.each<[string, number, Path]>([
  [
    "far cards and their groups",
    20,
    [
      [0, 0],
      [90, 10],
      [-140, 60],
      [30, -120],
      [-20, -30],
      [-400, -300],
    ],
  ],
  [
    "faces",
    120,
    [
      [-135, 30],
      [280, 100],
      [-135, 30],
      [0, -250],
    ],
  ],
])("as the pointer moves over %s, the world layer shows what a whole repaint shows", async (_, zoom, path) => {
  const app = await launchOnSample(zoom, 1);
  await until("the canvas to open", () => app.evaluate(() => performance.getEntriesByName("canvas-open").length));
  const stage = await app.find(".world-layer");
  const at = (dx: number, dy: number) => ({ x: stage.x + stage.width / 2 + dx, y: stage.y + stage.height / 2 + dy });
  const differing: number[] = [];
  for (const [dx, dy] of path) {
    await app.move(at(dx, dy));
    await untilStill(app, "the hover to be painted");
    await repaintWhole(app);
    differing.push(await app.evaluate(pixels, false, ".world-layer"));
  }
  expect(differing.filter((count) => count > EDGE_PIXELS_ROUNDED_AWAY)).toEqual([]);
});
