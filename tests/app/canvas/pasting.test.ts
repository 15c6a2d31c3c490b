import { afterAll, beforeAll, expect, test } from "vitest";
import type { Card } from "../../../web/model/card";
import { rectsOverlap } from "../../../web/model/geometry";
import { taskAt } from "../../../web/store/testing/store-fixture";
import type { App } from "../../support/app";
import type { Point } from "../../support/app-window";
import { worldToWindow } from "../../support/canvas-view";
import { type LoopbackServer, startLoopbackServer } from "../../support/loopback-server";
import { words } from "../../support/sample-files";
import { storedCanvas } from "../../support/stored-canvas";
import { until } from "../../support/until";
import { launchApp } from "../../support/use-app";

let site: LoopbackServer;
/** The page answers once the test lets it, so that the card is seen before its measure. */
let answer: (() => void) | undefined;
beforeAll(async () => {
  site = await startLoopbackServer({
    "/short": (_, response) => {
      const page = `<title>Short</title><p>${words(1190)}</p>`;
      answer = () => response.writeHead(200, { "Content-Type": "text/html; charset=utf-8" }).end(page);
      return undefined;
    },
  });
});
afterAll(() => site.close());

/** Runs in the page: how many pixels of the layer of raised cards are drawn between two window points. */
function raisedPixels(from: Point, to: Point): number {
  const layer = document.querySelector(".lift-layer") as HTMLCanvasElement;
  const box = layer.getBoundingClientRect();
  const scale = layer.width / box.width;
  const [x, y, w, h] = [from.x - box.left, from.y - box.top, to.x - from.x, to.y - from.y].map((value) =>
    Math.round(value * scale),
  ) as [number, number, number, number];
  const data = layer.getContext("2d")?.getImageData(x, y, w, h).data ?? [];
  return Array.from(data).filter((value, index) => index % 4 === 3 && value > 0).length;
}

/** The zoom that the dock shows, once it has stopped changing from one frame to the next. */
function restingZoom(app: App): Promise<string> {
  const readout = () => app.evaluate(() => document.querySelector(".dock-readout")?.textContent ?? "");
  return until("the view to rest", async () => {
    const before = await readout();
    await app.frames();
    return before === (await readout()) ? before : undefined;
  });
}

test("a pasted address lands beside the card under the pointer, alone selected; its measure zooms no closer", async () => {
  const camera = { x: 0, y: 0, zoom: 69.2 };
  const there = taskAt("there", -2, -2, { rect: { x: -2, y: -2, w: 4, h: 4 }, hours: 16 });
  const app = await launchApp({ files: storedCanvas("Plans", { cards: [there, taskAt("other", 5, 0)], camera }) });
  const at = await worldToWindow(app, camera);
  const otherRaised = () => app.evaluate(raisedPixels, at(5.2, 0.2), at(5.8, 0.8));
  await app.click(at(5.5, 0.5));
  await expect.poll(otherRaised).toBeGreaterThan(0);
  const zoom = await restingZoom(app);

  await app.desktop.copy(`${site.url}/short`);
  await app.move(at(0, 0));
  await app.press("ctrl+v");
  const pasted = () => app.savedCards("Plans").find(({ id }) => id !== "there" && id !== "other");
  await expect.poll(pasted).toBeDefined();
  expect(rectsOverlap(there.rect, (pasted() as Card).rect)).toBe(false);
  await expect.poll(otherRaised).toBe(0);

  (await until("the page to be asked for", () => answer))();
  await expect.poll(() => pasted()?.estimate.kind).toBe("derived");
  expect(await restingZoom(app)).toBe(zoom);
  expect(app.consoleProblems()).toEqual([]);
});
