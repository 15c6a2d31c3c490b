import { readFileSync } from "node:fs";
import { join } from "node:path";
import { describe, expect, test } from "vitest";
import { noteCard } from "../../web/store/testing/store-fixture";
import type { App } from "../support/app";
import type { AppWindow, Point } from "../support/app-window";
import type { Desktop } from "../support/desktop";
import { storedCanvas } from "../support/stored-canvas";
import { connectTray } from "../support/tray";
import { until } from "../support/until";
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

/** Whether the window manager stacks the window with that label above the main window. */
async function aboveMain(desktop: Desktop, label: string): Promise<boolean> {
  const [order, main, id] = [await desktop.stacking(), await desktop.windowId("main"), await desktop.windowId(label)];
  return main !== undefined && id !== undefined && order.indexOf(id) > order.indexOf(main);
}

/** A real click on a corner of the main window that no small window covers, once the window manager has taken it. */
async function clickMain(app: App, small: AppWindow[]): Promise<void> {
  const main = await app.bounds();
  const covers = await Promise.all(small.map((window) => window.bounds()));
  const corners: Point[] = [
    { x: 40, y: main.height - 40 },
    { x: main.width - 40, y: main.height - 40 },
    { x: 40, y: 60 },
  ];
  const free = corners.find(({ x, y }) =>
    covers.every((box) => {
      const [left, top] = [main.x + x - box.x, main.y + y - box.y];
      return left < 0 || top < 0 || left > box.width || top > box.height;
    }),
  );
  if (!free) throw new Error("the small windows cover every corner of the main window");
  await app.desktop.run("xdotool", "mousemove", "0", "0");
  await app.click(free);
  const id = await app.desktop.windowId("main");
  await until("the main window to be active", async () => (await app.desktop.activeWindow()) === id);
}

describe.each(["openbox", "xfwm4"] as const)("under %s, on a screen the size of the main window", (windowManager) => {
  test("small windows open in front of the main window, stay there while kept on top, and never maximise it", async () => {
    const app = await launchApp({ files, windowManager, screen: { width: 1280, height: 800 } });
    const { desktop } = app;
    await app.find(".tracker-unit");
    await app.click({ x: 640, y: 260 }, { button: "right" });
    await app.click({ selector: ".menu-item", text: "Pop out" });
    const card = await app.window(LABEL);
    await expect.poll(() => aboveMain(desktop, LABEL)).toBe(true);
    await choose(card, "Keep on top");

    await app.focus();
    await app.click(".now-key");
    await app.click('.now-page [aria-label="Pop out"]');
    const pad = await app.window("pad-focus");
    await expect.poll(() => aboveMain(desktop, "pad-focus")).toBe(true);

    // Apart, so that neither covers a key of the other.
    for (const [window, x] of [
      [card, 0],
      [pad, 900],
    ] as const) {
      await desktop.run("xdotool", "windowmove", (await desktop.windowId(window.label)) ?? "", x, 100);
      await expect.poll(async () => (await window.bounds()).x).toBe(x);
    }
    await pad.click('[aria-label="Keep on top"]');
    await expect
      .poll(() => app.savedText("../../.local/share/app.brindle.desktop/focus-pad.json") ?? "")
      .toContain("true");
    await clickMain(app, [card, pad]);
    expect([await aboveMain(desktop, LABEL), await aboveMain(desktop, "pad-focus")]).toEqual([true, true]);

    // Too large for this screen, the main window opens maximised. Only it can change that.
    const maximized = async (window: AppWindow) => (await window.states()).includes("_NET_WM_STATE_MAXIMIZED_VERT");
    expect(await maximized(app)).toBe(true);
    for (const window of [card, pad]) {
      await expect(window.invoke("plugin:window|toggle_maximize", { label: "main" })).rejects.toMatch(/only itself/);
      await window.invoke("plugin:window|toggle_maximize", { label: window.label });
    }
    for (const [button, expected] of [
      ["Restore", false],
      ["Maximize", true],
    ] as const) {
      await app.click(`.window-button[aria-label="${button}"]`);
      await expect.poll(() => maximized(app)).toBe(expected);
    }
    expect([await maximized(card), await maximized(pad)]).toEqual([false, false]);

    await app.restart();
    await app.window(LABEL);
    await app.window("pad-focus");
    await expect.poll(() => aboveMain(desktop, LABEL)).toBe(true);
    await expect.poll(() => aboveMain(desktop, "pad-focus")).toBe(true);
    expect(app.consoleProblems()).toEqual([]);
  });
});
