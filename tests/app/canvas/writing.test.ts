import { expect, test } from "vitest";
import type { Card } from "../../../web/model/card";
import { noteCard, taskAt } from "../../../web/store/testing/store-fixture";
import type { App } from "../../support/app";
import { canvasShown, savedRecords, worldToWindow } from "../../support/canvas-view";
import { storedCanvas } from "../../support/stored-canvas";
import { until } from "../../support/until";
import { launchApp } from "../../support/use-app";

const titles = (app: App) => app.savedCards().map(({ title }) => title);
const words = (count: number) => "word ".repeat(count);

async function startWriting(app: App): Promise<void> {
  await canvasShown(app);
  await app.press("n");
  await app.find(".md-field");
}

test("writing and pasting make cards, each sized by its content", async () => {
  const app = await launchApp();
  await startWriting(app);
  await app.type("Shopping\n");
  await expect.poll(() => app.texts(".md-field .cm-line")).toEqual(["Shopping", ""]);
  await app.desktop.copy(words(4759));
  await app.press("ctrl+v");
  await app.find(".md-field", "word word");
  await app.press("Escape");
  await expect
    .poll(() => app.savedCards())
    .toMatchObject([{ title: "Shopping", source: { path: "Notes/Shopping.md" } }]);
  const [written] = app.savedCards();
  expect(written?.hours).toBeCloseTo(1 / 3, 2);
  expect((written?.rect.w ?? 0) * (written?.rect.h ?? 0)).toBeCloseTo(1 / 3, 2);
  await expect.poll(() => app.savedText("canvases/My canvas/Notes/Shopping.md")).toMatch(/^Shopping\nword word/);

  await app.press("ctrl+c");
  await expect.poll(() => app.desktop.clipboardText()).toContain('"kind": "card"');
  await app.move({ x: 150, y: 300 });
  await app.press("ctrl+v");
  await expect.poll(() => app.savedText("canvases/My canvas/Notes/Shopping 2.md")).toMatch(/^Shopping\n/);

  await app.desktop.copy("# Pasted\n\nA few words.");
  await app.drag({ x: 200, y: 200 }, { x: 260, y: 260 }, { button: "middle" });
  await app.press("ctrl+v");
  await expect.poll(() => titles(app)).toEqual(["Shopping", "Shopping", "Pasted"]);

  await app.desktop.copy("# Brindle plan: Rome\n\n1. Learn Latin (3h)\n2. Pack (1h)");
  await app.press("ctrl+v");
  await expect.poll(() => titles(app).slice(3).sort()).toEqual(["Learn Latin", "Pack"]);
  await app.press("ctrl+z");
  await expect.poll(() => titles(app)).toHaveLength(3);
  expect(app.consoleProblems()).toEqual([]);
});

test("a note written in another encoding is shown and written back as it reads", async () => {
  const camera = { x: 0, y: 0, zoom: 100 };
  const card = noteCard("cafe", { title: "Café", source: { kind: "markdown", path: "Notes/Café.md" } });
  const latin1 = Buffer.from("Café crème, naïve", "latin1");
  const app = await launchApp({
    files: storedCanvas("Plans", { cards: [card], camera, files: { "Notes/Café.md": latin1 } }),
  });
  await app.click((await worldToWindow(app, camera))(0.5, 0.5));
  await app.click('.card-actions [aria-label="Edit card text"]');
  await app.find(".md-field", "Café crème, naïve");
  await app.press("ctrl+End");
  await app.type(" at last");
  await app.find(".md-field", "naïve at last");
  await app.click({ selector: ".key", text: "Finish" });
  await expect.poll(() => app.savedText("canvases/Plans/Notes/Café.md")).toBe("Café crème, naïve at last");
  expect(app.consoleProblems()).toEqual([]);
});

test("text typed a moment before the window closes is there at the next start", async () => {
  const app = await launchApp();
  await startWriting(app);
  await app.type("Last words");
  await expect.poll(() => app.texts(".md-field")).toEqual(["Last words"]);
  await app.close();
  expect(await app.process.exited).toBe(0);
  expect(app.savedText("canvases/My canvas/Notes/Last words.md")).toBe("Last words");
  expect(app.savedCards()).toMatchObject([{ title: "Last words", source: { path: "Notes/Last words.md" } }]);
  await app.start();
  await canvasShown(app);
  await app.press("f");
  await app.find(".near-card", "Last words");
});

test("after a kill in the middle of saving, every file parses and the canvas opens whole", async () => {
  const camera = { x: 0, y: 0, zoom: 10 };
  const cards = Array.from({ length: 900 }, (_, n) =>
    taskAt(`card${n}`, (n % 30) * 2 - 30, Math.floor(n / 30) * 2 - 30),
  );
  const app = await launchApp({ files: storedCanvas("Plans", { cards, camera }) });
  const at = await worldToWindow(app, camera);
  await app.press("ctrl+a");
  await app.drag(at(0.5, 0.5), at(8.5, 0.5));
  await until("the first card to be saved", () =>
    savedRecords<Card>(app, "Plans", "cards").some(({ rect }) => rect.x > 28),
  );
  app.process.kill("SIGKILL");
  await app.process.exited;

  const records = app.savedPaths().filter((path) => path.endsWith(".json"));
  for (const path of records) expect(() => JSON.parse(app.savedText(path) ?? ""), path).not.toThrow();
  await app.start();
  await canvasShown(app);
  await app.press("ctrl+a", "Delete");
  await app.find(".confirm", "900 cards");
});

test("a folder of a newer format gets the fatal screen, and is left alone", async () => {
  const app = await launchApp({ files: { "Documents/Brindle/brindle.json": '{"formatVersion":99}' } });
  await app.find(".stage > .fatal .fatal-title", "newer version");
  expect(await app.texts(".fatal-path")).toEqual([app.dataFolder]);
  expect(await app.texts(".world-layer")).toEqual([]);
  expect(app.savedPaths()).toEqual(["brindle.json"]);

  // What needs no workspace still works over it; what needs one is not offered.
  expect(await app.texts(".title-bar-places")).toEqual([]);
  await app.click('[aria-label="Settings (Ctrl+,)"]');
  await app.find(".settings-heading", "About");
  expect(await app.texts(".settings-category")).toEqual(["Keyboard", "About"]);
  await app.click({ selector: ".settings-category", text: "Keyboard" });
  await app.find(".settings-body", "Fit everything in view");
  await app.press("Escape");
  await app.click('[aria-label="Send feedback"]');
  await app.find(".feedback-details", "0.4.3");
  await app.press("Escape");
  await until("the form to close", async () => (await app.texts(".feedback-details")).length === 0);
  await app.find(".stage > .fatal .fatal-title", "newer version");
});
