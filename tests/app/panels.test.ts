import { expect, test } from "vitest";
import type { Card } from "../../web/model/card";
import type { Settings } from "../../web/model/settings";
import { taskAt } from "../../web/store/testing/store-fixture";
import type { App } from "../support/app";
import { canvasShown, worldToWindow } from "../support/canvas-view";
import { storedCanvas } from "../support/stored-canvas";
import { until } from "../support/until";
import { launchApp } from "../support/use-app";

const ODD_TITLES = ["<img src=x onerror=alert(1)><b>bold</b>", "الكتاب (الأول) שלום!", "W".repeat(500)];

const camera = { x: 1, y: 1, zoom: 60 };

async function launchOn(cards: Card[], archived: Card[] = []): Promise<App> {
  const entries = archived.map((card) => ({ card, archivedAt: card.updatedAt }));
  const app = await launchApp({ files: storedCanvas("Winter", { cards, archived: entries, camera }) });
  await canvasShown(app);
  return app;
}

const named = (name: string) => `[aria-label="${name}"]`;
const savedSettings = (app: App): Settings => JSON.parse(app.savedText("brindle.json") ?? "{}").settings;
const isSelected = (app: App, title: string) => app.find(".index-row.is-selected", title);

async function openArchive(app: App): Promise<void> {
  await app.click(".switcher-button");
  await app.click({ selector: ".switcher-row", text: "Archive" });
  await app.find(".archive-row");
}

/** The elements that reach past the sides of the window, or make a list scroll sideways. */
function overflowing(app: App, selector: string): Promise<string[]> {
  return app.evaluate(
    (css) =>
      [...document.querySelectorAll(css)]
        .filter((each) => each.scrollWidth > each.clientWidth || each.getBoundingClientRect().right > innerWidth)
        .map((each) => each.className),
    selector,
  );
}

test("settings apply at once, lose nothing that was typed, and are there after a restart", async () => {
  const app = await launchOn([]);
  const turnTo = (text: string) => app.click({ selector: ".settings-category", text });
  const choose = (text: string) => app.click({ selector: ".switch-choice", text });
  const enter = async (label: string) => {
    await app.click(named(label));
    await app.find(`${named(label)}:focus`);
  };
  await app.click(named("Wheel scrolls"));
  await app.find(`${named("Wheel scrolls")}.is-active`);
  await app.press("ctrl+comma");
  await turnTo("Appearance");
  await choose("Dark");
  await app.click({ selector: ".settings-outline", text: "Wrapped" });
  await expect.poll(() => app.evaluate(() => document.documentElement.dataset.theme)).toBe("night");

  // Numbers are left by Tab, by a click on a switch and by Escape; none of them by Enter.
  await turnTo("Time estimates");
  await enter("Words per minute");
  await app.press("ctrl+a", "3", "0", "0", "Tab");
  await expect.poll(() => savedSettings(app).rates.wordsPerMinute).toBe(300);
  await app.frames();
  await app.press("4");
  await app.find(".settings-example", "book takes about 20h");
  await choose("1.5×");
  await turnTo("General");
  await enter("Focus card limit");
  await app.press("ctrl+a", "7", "Escape");
  await expect.poll(() => app.texts(".settings")).toEqual([]);

  await app.restart();
  expect(savedSettings(app)).toMatchObject({
    wheel: "pan",
    groupOutline: "tight",
    nowLimit: 7,
    rates: { wordsPerMinute: 300, minutesPerPage: 4, playbackSpeed: 1.5 },
  });
  await app.find(`${named("Wheel scrolls")}.is-active`);
  await app.click(named("Settings (Ctrl+,)"));
  await app.click({ selector: ".settings .flat", text: "Open folder" });
  await expect.poll(() => JSON.stringify(app.desktop.opened())).toContain("Documents");
  expect(app.consoleProblems()).toEqual([]);
});

test("the dock's tools, the resize grip and the card label act on the canvas", async () => {
  const app = await launchOn([taskAt("Dune", 0, 0, { rect: { x: 0, y: 0, w: 2, h: 2 }, hours: 4 })]);
  const at = await worldToWindow(app, camera);
  const hours = () => app.savedCards()[0]?.hours;
  await app.find(`${named("Undo (Ctrl+Z)")}:disabled`);
  const dock = await app.find(".dock");
  await app.drag({ x: dock.x + 4, y: dock.y + dock.height / 2 }, at(1, -2));
  expect(await app.evaluate(() => getSelection()?.type)).not.toBe("Range");

  await app.click(at(1, 0.7));
  await app.drag(".resize-grip", at(3, 3), { beforeRelease: () => app.find(".size-label", "9h") });
  await expect.poll(hours).toBeCloseTo(9, 0);
  await app.click('.dock [aria-label^="Undo "]:enabled');
  await expect.poll(hours).toBe(4);
  await app.click('.dock [aria-label^="Redo "]:enabled');
  await expect.poll(hours).toBeCloseTo(9, 0);

  for (const name of [
    "Drag on an empty area to set the size of a new card",
    "Add a text label (T)",
    "Draw an arrow (A)",
  ]) {
    await app.click(named(name));
    await app.find(`${named(name)}.is-active`);
    expect(await app.texts(".dock .key.is-active")).toHaveLength(1);
  }
  await app.click(named("Draw an arrow (A)"));
  await expect.poll(() => app.texts(".dock .key.is-active")).toEqual([]);

  for (const [name, readout] of [
    ["Zoom in", "210%"],
    ["Zoom out", "150%"],
  ] as const) {
    await app.click(named(name));
    await app.find(".dock-readout", readout);
  }
  await app.wheel(at(1, 1), 20);
  await app.find(".card-label", "Dune");
  await app.click(named("Fit everything (F)"));
  await expect.poll(() => app.texts(".card-label")).toEqual([]);
  await app.click(named("New card (N)"));
  await app.find(".new-card-row");
  expect(app.consoleProblems()).toEqual([]);
});

test("the tools of a card behind the index panel step back until the panel closes", async () => {
  const app = await launchOn([
    taskAt("Dune", 0, 0, { rect: { x: 0, y: 0, w: 2, h: 2 }, hours: 4 }),
    taskAt("Emma", -8, 0, { rect: { x: -8, y: 0, w: 2, h: 2 }, hours: 4 }),
  ]);
  const at = await worldToWindow(app, camera);
  const tools = () => app.texts(".card-actions, .resize-grip").then((shown) => shown.length);
  await app.click(at(-7, 0.7));
  await expect.poll(tools).toBe(2);
  await app.press("i");
  await app.find(".index-row", "Emma");
  await expect.poll(tools).toBe(0);
  await app.press("i");
  await expect.poll(tools).toBe(2);
  expect(app.consoleProblems()).toEqual([]);
});

test("a card is found, archived from the index, restored and deleted for good", async () => {
  const app = await launchOn([taskAt("Dune", 0, 0), taskAt("Emma", 20, 0), taskAt("Ulysses", 40, 0)]);
  const savedIds = () => app.savedCards().map(({ id }) => id);
  const archive = async (text: string) => {
    await app.click({ selector: ".index-row", text }, { button: "right" });
    await app.click({ selector: ".menu-item", text: "Archive" });
    await expect.poll(savedIds).not.toContain(text);
  };
  await app.press("i", "slash");
  await app.type("uly");
  await app.find(".search-count", "1 match");
  await app.click({ selector: ".search-row", text: "Ulysses" });
  await isSelected(app, "Ulysses");
  await app.press("ctrl+k");
  await app.press("e", "m", "m", "Return");
  await isSelected(app, "Emma");
  await app.click({ selector: ".switch-choice", text: "A-Z" });
  await app.find(".switch-choice.is-active", "A-Z");
  await app.click({ selector: ".index-row", text: "Dune" });
  await isSelected(app, "Dune");
  await app.press("Up");
  await isSelected(app, "Ulysses");

  await archive("Dune");
  await archive("Emma");
  await expect.poll(() => app.texts(".index-row-title")).toEqual(["Ulysses"]);
  await openArchive(app);
  await app.click(".archive-row .is-danger");
  await app.find(".is-confirming :focus");
  await app.press("Return");
  await expect.poll(() => app.texts(".archive-cell-title")).toEqual(["Dune"]);
  await app.click({ selector: ".archive-row .flat", text: "Restore" });
  await app.find(".archive-empty");
  // The archive stands beside the canvas, whose keys go on working.
  await app.press("ctrl+z");
  await expect.poll(savedIds).toEqual(["Ulysses"]);
  await app.press("ctrl+shift+z");
  await expect.poll(savedIds).toEqual(["Dune", "Ulysses"]);
  await app.press("slash");
  await app.find(".search.is-open");
  await app.press("Escape", "Escape");
  await isSelected(app, "Dune");
  await expect.poll(savedIds).toEqual(["Dune", "Ulysses"]);
  await expect.poll(() => app.savedPaths().filter((path) => /Emma|archive\/Dune/.test(path))).toEqual([]);
  expect(app.consoleProblems()).toEqual([]);
});

test("odd titles show as text and break no panel in the smallest window", async () => {
  const cards = (prefix: string) => ODD_TITLES.map((title, n) => taskAt(`${prefix}${n}`, n * 20, 0, { title }));
  const app = await launchOn(cards("card"), cards("archived"));
  await app.resize(720, 480);
  await app.press("i", "slash");
  await app.type("w");
  await app.find(".search-title", ODD_TITLES[2]);
  expect((await app.texts(".index-row-title")).sort()).toEqual(ODD_TITLES.toSorted());
  expect(await overflowing(app, ".index-list, .search-panel, .search-list, .dock")).toEqual([]);
  await app.press("Escape");
  await app.find(".search-key");

  await openArchive(app);
  expect((await app.texts(".archive-cell-title")).sort()).toEqual(ODD_TITLES.toSorted());
  await app.click(".archive-row:last-child .is-danger");
  expect((await app.find(".is-confirming")).x).toBeGreaterThan((await app.find(".archive-panel")).x);
  expect(await overflowing(app, ".archive-body, .is-confirming")).toEqual([]);
  expect(app.consoleProblems()).toEqual([]);
});

test("under reduced motion the camera jumps where it would fly", async () => {
  const app = await launchApp({
    files: {
      ...storedCanvas("Winter", { cards: [taskAt("Dune", 0, 0)], camera: { x: 0, y: 0, zoom: 100 } }),
      ".config/gtk-3.0/settings.ini": "[Settings]\ngtk-enable-animations=0\n",
    },
  });
  await app.find(".dock-readout", "250%");
  await app.press("equal");
  const readout = () => app.texts(".dock-readout").then(([text]) => (text === "250%" ? undefined : text));
  expect(await until("the zoom to change", readout)).toBe("350%");
  expect(app.consoleProblems()).toEqual([]);
});
