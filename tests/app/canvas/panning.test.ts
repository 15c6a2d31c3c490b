import { expect, test } from "vitest";
import { rectCentre } from "../../../web/model/geometry";
import { sampleScene } from "../../../web/model/sample";
import { storedCanvas } from "../../support/stored-canvas";
import { until } from "../../support/until";
import { launchApp } from "../../support/use-app";

/**
 * A moved picture puts every edge where a new one would, to a small part of a pixel, so that now and then the
 * coverage of an edge's pixel rounds the other way: more often the more frames a busy machine splits the pan into, and
 * the more pixels an edge has. A part of the picture left out would differ in thousands.
 */
const EDGE_PIXELS_ROUNDED_AWAY = 64;

/** Runs in the page. Keeps the world layer's pixels, or answers how many differ from those kept. */
function pixels(keep: boolean) {
  const canvas = document.querySelector(".world-layer") as HTMLCanvasElement;
  const data = canvas.getContext("2d")?.getImageData(0, 0, canvas.width, canvas.height).data ?? new Uint8ClampedArray();
  if (keep) return Reflect.set(window, "keptPixels", data) && 0;
  const kept = Reflect.get(window, "keptPixels") as Uint8ClampedArray;
  let differing = 0;
  for (let index = 0; index < data.length; index += 4) {
    if ([0, 1, 2].some((channel) => Math.abs((data[index + channel] ?? 0) - (kept[index + channel] ?? 0)) > 8)) {
      differing++;
    }
  }
  return differing;
}

/** The sample canvas, the camera on one of its middle cards. */
function launchOnSample(zoom: number, scale: number, count = 800) {
  const { cards, groups } = sampleScene(count);
  const middle = cards.get("sample-18");
  if (!middle) throw new Error("The sample has changed");
  const camera = { ...rectCentre(middle.rect), zoom };
  return launchApp({
    files: storedCanvas("Sample", { cards: cards.values(), groups: groups.values(), camera }),
    scale,
  });
}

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

  // A new size paints the whole picture afresh, at the same place.
  const { width, height } = await app.bounds();
  await app.resize(width - 40, height);
  await app.resize(width, height);
  await app.frames();
  expect(await app.evaluate(pixels, false)).toBeLessThanOrEqual(EDGE_PIXELS_ROUNDED_AWAY * scale);
});

/** Runs in the page: a trackpad's scroll, one wheel event of fractional deltas every 16 ms, at the stage's centre. */
function scroll(deltaX: number, deltaY: number, steps: number) {
  const stage = (document.querySelector(".world-layer") as HTMLCanvasElement).getBoundingClientRect();
  const [clientX, clientY] = [stage.x + stage.width / 2, stage.y + stage.height / 2];
  const target = document.elementFromPoint(clientX, clientY) ?? document.body;
  return new Promise<void>((resolve) => {
    let left = steps;
    const next = () => {
      if (left-- === 0) return resolve();
      target.dispatchEvent(
        new WheelEvent("wheel", { clientX, clientY, deltaX, deltaY, bubbles: true, cancelable: true }),
      );
      setTimeout(next, 16);
    };
    next();
  });
}

/**
 * Whether the world layer shows, to the rounding of a few edge pixels, what it showed when kept. A zoom there and back
 * comes to the same camera to the last bits, and the more cards, the more edges may round the other way.
 */
function showsKept(app: Awaited<ReturnType<typeof launchOnSample>>, scale: number, count: number) {
  const bound = EDGE_PIXELS_ROUNDED_AWAY * scale * Math.max(1, count / 800);
  return async () => Number(await app.evaluate(pixels, false)) <= bound;
}

// During the gesture a frame may show the picture moved by whole pixels, or scaled; once the hand rests, the exact one.
test.each([
  ["a trackpad's pan among far cards", 6, 1],
  ["a trackpad's pan at twice the pixels", 6, 2],
  ["a trackpad's pan among faces", 120, 1],
  // Enough cards that a whole repaint takes longer than a frame allows, so that scaled pictures stand in.
  ["a wheel zoom out and back", 4, 1, 10_000],
])("at rest the picture is the whole repaint after %s", async (gesture, zoom, scale, count = 800) => {
  const app = await launchOnSample(zoom, scale, count);
  const stage = await app.find(".world-layer");
  // The wheel turns off the centre, over the same card (and its hover ring) before and after.
  const at = { x: stage.x + stage.width / 3, y: stage.y + stage.height / 3 };
  await app.move(at);
  // Cards come in batches, and covers and fonts after the first frames.
  await until("the canvas to open", () => app.evaluate(() => performance.getEntriesByName("canvas-open").length));
  await app.evaluate(() => document.fonts.ready.then(() => true));
  await app.evaluate(pixels, true);
  await until("the picture to settle", async () => {
    const changed = await app.evaluate(pixels, false);
    await app.evaluate(pixels, true);
    return changed === 0;
  });

  if (gesture.includes("zoom")) {
    await app.wheel(at, 4);
    await app.wheel(at, -4);
  } else {
    await app.evaluate(scroll, 3.3, -2.1, 23);
    expect(await app.evaluate(pixels, false)).toBeGreaterThan(1000);
    // Back by other steps, so that no rounding of the way out cancels on the way back.
    await app.evaluate(scroll, -2.53, 1.61, 30);
  }
  await until("the exact picture at rest", showsKept(app, scale, count));
});
