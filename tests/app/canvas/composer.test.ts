import { expect, onTestFinished, test } from "vitest";
import { noteCard } from "../../../web/store/testing/store-fixture";
import type { App } from "../../support/app";
import { startStandInService } from "../../support/stand-in-service";
import { storedCanvas } from "../../support/stored-canvas";
import { launchApp } from "../../support/use-app";

async function launchWithService(files: Record<string, string | Uint8Array>): Promise<App> {
  const service = await startStandInService();
  onTestFinished(() => service.close());
  const app = await launchApp({ files, env: { BRINDLE_SERVICE_URL: service.url } });
  await app.find(".switcher-name", "Ideas");
  return app;
}

const focusedQuery = (app: App) =>
  app.evaluate(() => document.querySelector<HTMLInputElement>(".picker-input:focus")?.value);

/** The row moves with its card until the camera has landed. */
async function chooseView(app: App, text: string): Promise<void> {
  const place = async () => {
    await app.frames();
    return JSON.stringify(await app.find(".new-card-row"));
  };
  await expect.poll(async () => new Set([await place(), await place()]).size).toBe(1);
  await app.click({ selector: ".new-card-row .switch-choice", text });
}

test("in the smallest window, a new card gets every key typed right after N, or becomes a book by its title", async () => {
  const app = await launchWithService(storedCanvas("Ideas", { camera: { x: 0, y: 0, zoom: 2 } }));
  await app.resize(720, 480);
  // "f" and "n" are shortcuts on the canvas.
  const text = "Find a fan of flat land, and then a fine inn";
  await app.type(`n${text}`);
  await app.find(".md-field", text);
  await app.press("Escape");
  await expect.poll(() => app.savedCards()).toMatchObject([{ title: text, estimate: { kind: "derived" } }]);

  await app.press("n");
  await app.find(".cm-focused");
  await app.type("Salt");
  await app.find(".md-field", "Salt");
  await chooseView(app, "Book");
  await expect.poll(() => focusedQuery(app)).toBe("Salt");
  await app.press("Escape");
  await app.find(".cm-focused");
  await chooseView(app, "Book");
  await app.find(".pick-list", "A History of Salt");
  await app.press("Return");
  await expect.poll(() => app.savedCards().map((card) => card.title)).toEqual([text, "A History of Salt"]);
  expect(app.consoleProblems()).toEqual([]);
});

test("a look-up from far away has the keys once it shows, and replaces the card with the pick", async () => {
  const cards = [noteCard("a", { title: "Salt Road", type: "task", source: { kind: "manual" } })];
  const app = await launchWithService(storedCanvas("Ideas", { cards, camera: { x: 0.5, y: 0.5, zoom: 30 } }));
  const { x, y, width, height } = await app.find(".world-layer");
  await app.frames();
  await app.click({ x: x + width / 2, y: y + height / 2 }, { button: "right" });
  await app.click({ selector: ".menu-item", text: "Look up" });
  await app.find(".new-card-heading", "Replace “Salt Road” with…");
  await expect.poll(() => focusedQuery(app)).toBe("Salt Road");
  expect(await app.texts(".new-card-row .switch-choice")).toEqual(["Book", "Film or TV"]);

  await chooseView(app, "Film or TV");
  await app.find(".pick-list", "The Salt Road");
  await app.press("Return");
  await expect.poll(() => app.savedCards()).toMatchObject([{ id: "a", type: "film", estimate: { kind: "derived" } }]);
  expect(await app.texts(".new-card-row")).toEqual([]);
});
