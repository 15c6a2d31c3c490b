import { expect, test } from "vitest";
import type { Ink } from "../../web/model/ink";
import { canvasPath, INK_FILE } from "../../web/store/layout";
import { noteCard } from "../../web/store/testing/store-fixture";
import { storedCanvas } from "../support/stored-canvas";
import { launchApp } from "../support/use-app";

const camera = { x: 0, y: 0, zoom: 40 };
const cardAt = (id: string, x: number) =>
  noteCard(id, { title: id, source: { kind: "manual" }, rect: { x, y: -1, w: 3, h: 2 }, hours: 6 });

test("labels and arrows are drawn, restyled, copied, undone and found again after a restart", async () => {
  const app = await launchApp({ files: storedCanvas("Plans", { cards: [cardAt("a", -6), cardAt("b", 3)], camera }) });
  const ink = (): Ink => JSON.parse(app.savedText(canvasPath("Plans", INK_FILE)) ?? '{"labels":[],"arrows":[]}');
  const labels = () => ink().labels;
  const arrows = () => ink().arrows;
  const canvasOpen = () => app.find(".switcher-name", "Plans").then(() => app.frames());
  await canvasOpen();
  const stage = await app.find(".world-layer");
  const at = (x: number, y: number) => ({
    x: stage.x + stage.width / 2 + x * camera.zoom,
    y: stage.y + stage.height / 2 + y * camera.zoom,
  });
  const writeLabel = async (x: number, y: number, text: string) => {
    await app.press("t");
    await app.click(at(x, y));
    await app.find(".ink-field");
    await app.type(text);
  };

  await writeLabel(-3, -4, " read  these at night");
  await app.press("Return");
  await app.click('.ink-swatch[aria-label="Plum"]');
  await expect.poll(labels).toMatchObject([{ text: "read these at night", colour: "plum", sizeWorld: 0.9 }]);
  await app.drag(".ink-grip", at(8, -3));
  await expect.poll(() => labels()[0]?.sizeWorld).toBeGreaterThan(1.2);
  await app.press("ctrl+z");
  await expect.poll(() => labels()[0]?.sizeWorld).toBe(0.9);

  await app.move(at(-4, 0));
  await app.drag('.ink-dot[data-side="right"]', at(4, 0));
  await app.click('.ink-row [aria-label="Reverse"]');
  await expect.poll(arrows).toMatchObject([{ from: { cardId: "b" }, to: { cardId: "a" }, colour: "plum" }]);

  await app.press("ctrl+c");
  await app.move(at(0, 4));
  await app.press("ctrl+v");
  await expect.poll(() => arrows()[1]).toMatchObject({ from: { kind: "point", y: 4 }, to: { kind: "point" } });
  await app.drag(".ink-end", at(4, 0));
  await expect.poll(() => arrows()[1]).toMatchObject({ from: { cardId: "b" }, to: { kind: "point" } });
  await app.press("Delete");
  await expect.poll(arrows).toHaveLength(1);

  await writeLabel(-3, 6, "unfinished");
  await expect
    .poll(() => app.evaluate(() => document.querySelector<HTMLInputElement>(".ink-field")?.value))
    .toBe("unfinished");
  await app.restart();
  await canvasOpen();
  expect(labels().map(({ text }) => text)).toEqual(["read these at night", "unfinished"]);
  const offersToGrab = async () => {
    await app.move(at(-2.5, -4));
    await app.move(at(-2, -4));
    return app.texts(".world-layer.is-handle");
  };
  await expect.poll(offersToGrab).toHaveLength(1);
  expect(app.consoleProblems()).toEqual([]);
});
