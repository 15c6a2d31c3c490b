import { expect, test } from "vitest";
import {
  EDGE_PIXELS_ROUNDED_AWAY,
  launchOnSample,
  pixels,
  repaintWhole,
  type SampleApp,
} from "../../support/canvas-pixels";
import { until } from "../../support/until";

test.each([
  ["far cards", 6, 1],
  ["far cards, at twice the pixels", 6, 2],
  ["among faces", 120, 1],
])("a pan shows what a whole repaint shows: %s", async (_, zoom, scale) => {
  const app = await launchOnSample(zoom, scale);
  const stage = await app.find(".world-layer");
  const centre = { x: stage.x + stage.width / 2, y: stage.y + stage.height / 2 };
  await app.drag(centre, { x: centre.x + 61, y: centre.y - 37 }, { button: "middle" });
  await app.drag(centre, { x: centre.x - 29, y: centre.y + 53 }, { button: "middle" });
  await app.frames();
  await app.evaluate(pixels, true);

  await repaintWhole(app);
  expect(await app.evaluate(pixels, false)).toBeLessThanOrEqual(EDGE_PIXELS_ROUNDED_AWAY * scale);
});

/** Runs in the page: one wheel event every 16 ms at that share of the stage's size, and none of the pointer's moves. */
function wheelEvents(deltas: [number, number][], share: number) {
  const stage = (document.querySelector(".world-layer") as HTMLCanvasElement).getBoundingClientRect();
  const [clientX, clientY] = [stage.x + stage.width * share, stage.y + stage.height * share];
  const target = document.elementFromPoint(clientX, clientY) ?? document.body;
  return new Promise<void>((resolve) => {
    let index = 0;
    const next = () => {
      const [deltaX, deltaY] = deltas[index++] ?? [];
      if (deltaX === undefined || deltaY === undefined) return resolve();
      target.dispatchEvent(
        new WheelEvent("wheel", { clientX, clientY, deltaX, deltaY, bubbles: true, cancelable: true }),
      );
      setTimeout(next, 16);
    };
    next();
  });
}

const times = (count: number, delta: [number, number]) => Array.from({ length: count }, () => delta);

/** Waits until the picture stops changing, and keeps it: cards come in batches, covers and fonts after them. */
async function keepSettled(app: SampleApp): Promise<void> {
  await until("the canvas to open", () => app.evaluate(() => performance.getEntriesByName("canvas-open").length));
  await app.evaluate(() => document.fonts.ready.then(() => true));
  await app.evaluate(pixels, true);
  await until("the picture to settle", async () => {
    const changed = await app.evaluate(pixels, false);
    await app.evaluate(pixels, true);
    return changed === 0;
  });
}

// During a trackpad's pan a frame may show the picture moved by whole pixels; once the hand rests, the exact one.
test.each([
  ["far cards", 6, 1],
  ["far cards, at twice the pixels", 6, 2],
  ["faces", 120, 1],
])("at rest after a trackpad's pan among %s, the picture is the whole repaint", async (_, zoom, scale) => {
  const app = await launchOnSample(zoom, scale);
  await keepSettled(app);
  await app.evaluate(wheelEvents, times(23, [3.3, -2.1]), 1 / 2);
  expect(await app.evaluate(pixels, false)).toBeGreaterThan(1000);
  // Back by other steps, so that no rounding of the way out cancels on the way back.
  await app.evaluate(wheelEvents, times(30, [-2.53, 1.61]), 1 / 2);
  await until("the exact picture at rest", async () => {
    return Number(await app.evaluate(pixels, false)) <= EDGE_PIXELS_ROUNDED_AWAY * scale;
  });
});

// During a zoom a frame may show the last picture scaled; once the wheel rests, the exact one.
test("at rest after a wheel zoom, the picture is the whole repaint", async () => {
  // Enough cards that a whole repaint takes longer than a frame allows, so that scaled pictures stand in.
  const app = await launchOnSample(4, 1, 10_000);
  await keepSettled(app);
  const notches = [...times(4, [0, 86]), ...times(3, [0, -86])];
  await app.evaluate(wheelEvents, notches, 1 / 3);
  const zoom = notches.reduce((at, [, deltaY]) => at * Math.exp(-deltaY * 0.0025), 4);
  const stored = () => JSON.parse(app.savedText("canvases/Sample/.brindle/canvas.json") ?? "{}").camera?.zoom ?? 0;
  // The camera is saved a while after the wheel rests, long after the exact picture is due.
  await until("the camera to be saved", () => Math.abs(stored() - zoom) < 1e-9 * zoom);
  await app.evaluate(pixels, true);

  await repaintWhole(app);
  expect(await app.evaluate(pixels, false)).toBeLessThanOrEqual(EDGE_PIXELS_ROUNDED_AWAY);
});
