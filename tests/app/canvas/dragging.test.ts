import { expect, test } from "vitest";
import {
  EDGE_PIXELS_ROUNDED_AWAY,
  launchOnSample,
  pixels,
  repaintWhole,
  untilStill,
} from "../../support/canvas-pixels";
import { until } from "../../support/until";

const layers = [".world-layer", ".lift-layer"];

// While a card is held, a frame paints only the parts of the world and of the lift layer that the card changed.
test.each([
  ["far cards", 20, { x: 200, y: 120 }],
  ["faces", 120, { x: -330, y: -170 }],
])(
  "while a card is dragged through groups among %s, the layers show what a whole repaint shows",
  async (_, zoom, by) => {
    const app = await launchOnSample(zoom, 1);
    await until("the canvas to open", () => app.evaluate(() => performance.getEntriesByName("canvas-open").length));
    const stage = await app.find(".world-layer");
    const centre = { x: stage.x + stage.width / 2, y: stage.y + stage.height / 2 };
    const differing: number[] = [];
    await app.drag(
      centre,
      { x: centre.x + by.x, y: centre.y + by.y },
      {
        beforeRelease: async () => {
          await untilStill(app, "the lift to settle", ".lift-layer");
          for (const layer of layers) await app.evaluate(pixels, true, layer);
          await repaintWhole(app);
          for (const layer of layers) differing.push(await app.evaluate(pixels, false, layer));
        },
      },
    );
    expect(await app.evaluate(() => document.querySelector(".lift-layer") !== null)).toBe(true);
    expect(differing).toHaveLength(layers.length);
    expect(layers.filter((_, index) => (differing[index] ?? 0) > EDGE_PIXELS_ROUNDED_AWAY)).toEqual([]);
  },
);
