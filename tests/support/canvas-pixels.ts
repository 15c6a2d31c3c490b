import { rectCentre } from "../../web/model/geometry";
import { sampleScene } from "../../web/model/sample";
import { storedCanvas } from "./stored-canvas";
import { until } from "./until";
import { launchApp } from "./use-app";

/**
 * A moved picture puts every edge where a new one would, to a small part of a pixel, so that now and then the
 * coverage of an edge's pixel rounds the other way: more often the more frames a busy machine splits the pan into, and
 * the more pixels an edge has. A part of the picture left out would differ in thousands.
 */
export const EDGE_PIXELS_ROUNDED_AWAY = 64;

/** Runs in the page. Keeps the pixels of a canvas layer, or answers how many differ from those kept for it. */
export function pixels(keep: boolean, selector = ".world-layer") {
  const canvas = document.querySelector(selector) as HTMLCanvasElement;
  const data = canvas.getContext("2d")?.getImageData(0, 0, canvas.width, canvas.height).data ?? new Uint8ClampedArray();
  const name = `keptPixels ${selector}`;
  if (keep) {
    Reflect.set(window, name, data);
    return 0;
  }
  const kept = Reflect.get(window, name) as Uint8ClampedArray;
  let differing = 0;
  for (let index = 0; index < data.length; index += 4) {
    if ([0, 1, 2, 3].some((channel) => Math.abs((data[index + channel] ?? 0) - (kept[index + channel] ?? 0)) > 8)) {
      differing++;
    }
  }
  return differing;
}

/** The sample canvas, the camera on one of its middle cards. */
export function launchOnSample(zoom: number, scale: number, count = 800) {
  const { cards, groups } = sampleScene(count);
  const middle = cards.get("sample-18");
  if (!middle) throw new Error("The sample has changed");
  const camera = { ...rectCentre(middle.rect), zoom };
  return launchApp({
    files: storedCanvas("Sample", { cards: cards.values(), groups: groups.values(), camera }),
    scale,
  });
}

export type SampleApp = Awaited<ReturnType<typeof launchOnSample>>;

/** A new size paints the whole picture afresh, at the same place. */
export async function repaintWhole(app: SampleApp): Promise<void> {
  const { width, height } = await app.bounds();
  await app.resize(width - 40, height);
  await app.resize(width, height);
  await app.frames();
}

/** Waits until a canvas layer stops changing from one frame to the next, as a hover or a lift does once painted. */
export async function untilStill(app: SampleApp, what: string, selector = ".world-layer"): Promise<void> {
  await app.evaluate(pixels, true, selector);
  await until(what, async () => {
    await app.frames();
    const changed = await app.evaluate(pixels, false, selector);
    await app.evaluate(pixels, true, selector);
    return changed === 0;
  });
}
