import { readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";
import { noteCard } from "../../web/store/testing/store-fixture";
import type { App } from "../support/app";
import type { AppWindow } from "../support/app-window";
import { storedCanvas } from "../support/stored-canvas";
import { connectTray } from "../support/tray";
import { launchApp } from "../support/use-app";

const LABEL = "card-Rome-latin";
const LOCAL = ".local/share/app.brindle.desktop";

const units = ["Nouns", "Verbs", "Caesar", "Cicero"].map((title) => ({ id: title, title, hours: 3, done: false }));
const latin = noteCard("latin", {
  title: "Latin",
  source: { kind: "manual" },
  hours: 12,
  units,
  rect: { x: -1.5, y: -2, w: 3, h: 4 },
});
const rome = {
  cards: [latin],
  camera: { x: 0, y: 0, zoom: 100 },
  files: { ".brindle/now.json": '{"cardIds":["latin"]}' },
};
const files = { ...storedCanvas("Rome", rome), ...storedCanvas("Work", {}) };

const savedProgress = (app: App) => () => app.savedCards("Rome")[0]?.progress;
const tick = (window: AppWindow, text: string) => window.click({ selector: ".tracker-unit", text });
const placeOf = (app: App) => JSON.parse(readFileSync(join(app.appLocalFolder, "pop-outs.json"), "utf8"))[0];

async function choose(window: AppWindow, text: string): Promise<void> {
  await window.click('[aria-label="More"]');
  await window.click({ selector: ".menu-item", text });
}

test("a card window edits its card on the open canvas and on a closed one, and keeps its place", async () => {
  const app = await launchApp({ files, compositor: true });
  await app.find(".tracker-unit");
  await app.click({ x: 640, y: 260 }, { button: "right" });
  await app.click({ selector: ".menu-item", text: "Pop out" });
  let card = await app.window(LABEL);
  await tick(card, "Nouns");
  await app.find(".tracker-readout", "25%");
  await expect.poll(savedProgress(app)).toBe(0.25);

  for (const [command, args] of [
    ["write_data_text", { path: join(app.dataFolder, "x"), text: "" }],
    ["plugin:http|fetch", { url: "http://127.0.0.1:1/" }],
    ["plugin:window|create", { label: "card-x", url: "/" }],
  ] as const) {
    await expect(card.invoke(command, args)).rejects.toMatch(/only the main window|not allowed/);
  }

  const before = await card.bounds();
  await card.drag({ x: 160, y: 330 }, { x: 1000, y: 500 });
  await expect.poll(async () => (await card.bounds()).x).toBeGreaterThan(before.x);
  await choose(card, "Keep on top");
  const { x, y } = await card.bounds();
  await expect.poll(() => placeOf(app)).toEqual({ canvasId: "Rome", cardId: "latin", x, y, pinned: true });

  await app.focus();
  await app.click(".switcher .key");
  await app.click({ selector: ".switcher-menu button", text: "Work" });
  await expect.poll(() => app.savedText("brindle.json")).toContain('"lastOpenedCanvasId": "Work"');
  await app.restart();
  card = await app.window(LABEL);
  await card.find(".tracker-unit");
  expect(await card.bounds()).toMatchObject({ x, y });
  expect(await card.states()).toEqual(expect.arrayContaining(["_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"]));

  await card.evaluate(() => {
    for (const unit of [...document.querySelectorAll<HTMLElement>(".tracker-unit")].slice(1, 3)) unit.click();
  });
  await expect.poll(savedProgress(app)).toBe(0.75);
  await choose(card, "Mark as done");
  await expect.poll(() => app.windowLabels()).toEqual(["main"]);
  expect([savedProgress(app)(), app.savedText("canvases/Rome/.brindle/now.json")]).toEqual([1, undefined]);
  const log = app
    .savedPaths()
    .filter((path) => path.endsWith(".jsonl"))
    .map((path) => app.savedText(path))
    .join("");
  expect(log.match(/"fill":[\d.]+/g)).toEqual([0.25, 0.5, 0.75, 1].map((fill) => `"fill":${fill}`));
  expect(app.consoleProblems()).toEqual([]);
});

test("while small windows are out the main window only hides, and keeps them current", async () => {
  const app = await launchApp({
    files: {
      ...files,
      [`${LOCAL}/pop-outs.json`]: JSON.stringify([{ canvasId: "Rome", cardId: "latin", x: -9000, y: 9000 }]),
      [`${LOCAL}/focus-pad.json`]: JSON.stringify({ out: true, x: 1200, y: 100 }),
    },
  });
  const tray = await connectTray(app);
  const card = await app.window(LABEL);
  const pad = await app.window("pad-focus");
  const hideMain = async () => {
    await app.close();
    await expect.poll(() => app.isShown()).toBe(false);
  };
  await pad.find(".now-total", "12h");
  await hideMain();
  await tick(card, "Nouns");
  await pad.find(".now-total", "9h");
  await expect.poll(savedProgress(app)).toBe(0.25);

  for (const show of [tray.click, () => tray.choose("Show Brindle")]) {
    await show();
    await expect.poll(() => app.isShown()).toBe(true);
    await hideMain();
  }

  await card.close();
  await expect.poll(() => app.windowLabels()).not.toContain(LABEL);
  expect(await app.isShown()).toBe(false);
  await pad.click('[aria-label="Put back in the app"]');
  await expect.poll(() => app.isShown()).toBe(true);
  await app.find(".now-row", "Latin");

  await tick(app, "Verbs");
  await app.find(".tracker-readout", "50%");
  await tray.choose("Quit");
  await app.process.exited;
  expect([savedProgress(app)(), app.consoleProblems()]).toEqual([0.5, []]);
});

test("a full Focus asks in the pad while the main window is hidden", async () => {
  const greek = noteCard("greek", { title: "Greek", source: { kind: "manual" }, rect: { x: 4, y: -2, w: 2, h: 2 } });
  const canvas = storedCanvas("Rome", {
    ...rome,
    cards: [latin, greek],
    files: { ".brindle/now.json": '{"cardIds":["greek"]}' },
  });
  const manifest = JSON.parse(canvas["Documents/Brindle/brindle.json"] as string);
  const app = await launchApp({
    files: {
      ...canvas,
      "Documents/Brindle/brindle.json": JSON.stringify({ ...manifest, settings: { nowLimit: 1 } }),
      [`${LOCAL}/pop-outs.json`]: JSON.stringify([{ canvasId: "Rome", cardId: "latin" }]),
      [`${LOCAL}/focus-pad.json`]: JSON.stringify({ out: true }),
    },
  });
  const card = await app.window(LABEL);
  const pad = await app.window("pad-focus");
  await pad.find(".now-row", "Greek");
  await app.close();
  await expect.poll(() => app.isShown()).toBe(false);

  await choose(card, "Add to Focus");
  await pad.find(".now-ask", "make room for “Latin”");
  await expect.poll(() => pad.evaluate(() => document.activeElement?.textContent)).toBe("Cancel");
  await pad.click({ selector: ".now-row", text: "Greek" });
  await expect.poll(() => app.savedText("canvases/Rome/.brindle/now.json")).toContain('"latin"');
  await pad.find(".now-row", "Latin");
  expect([await app.isShown(), app.consoleProblems()]).toEqual([false, []]);
});

test("the Focus page moves into the pad and comes back from it", async () => {
  const app = await launchApp({ files });
  await app.click(".now-key");
  await app.click('.now-page [aria-label="Pop out"]');
  const pad = await app.window("pad-focus");
  await pad.find(".now-row", "Latin");
  await expect.poll(() => app.texts(".now-row")).toEqual([]);
  await pad.click('[aria-label="Put back in the app"]');
  await app.find(".now-row", "Latin");
  await expect.poll(() => app.windowLabels()).not.toContain("pad-focus");
  expect(app.consoleProblems()).toEqual([]);
});
