import { expect, test } from "vitest";
import type { Card } from "../../../web/model/card";
import { noteCard } from "../../../web/store/testing/store-fixture";
import type { App } from "../../support/app";
import { storedCanvas } from "../../support/stored-canvas";
import { shareApp } from "../../support/use-app";

const square = (x: number) => ({ x, y: 0, w: 1, h: 1 });
const cards: Card[] = [
  noteCard("list", { title: "Packing", rect: square(0), source: { kind: "markdown", path: "Notes/Packing.md" } }),
  noteCard("book", { title: "Dune", type: "book", rect: square(1.1), source: { kind: "book", pages: 300 } }),
  noteCard("task", { title: "Course", type: "task", rect: square(2.2), source: { kind: "manual" } }),
];
const packing = "# Packing\n\n- [ ] Tent\n- [ ] Stove\n\n<img src=x onerror=\"document.title='run'\">";
const files = { "Notes/Packing.md": packing };

let app: App;
shareApp((launched) => (app = launched), {
  files: storedCanvas("Trip", { cards, files, camera: { x: 1.6, y: 0.5, zoom: 380 } }),
});

const saved = (id: string) => app.savedCards().find((card) => card.id === id);
const savedList = () => app.savedText("canvases/Trip/Notes/Packing.md");

/** The middle of a face's title row, where no control takes the pointer. */
async function bodyOf(id: string) {
  const { x, y, width } = await app.find(`[data-card-id=${id}]`);
  return { x: x + width / 2, y: y + 20 };
}

async function choose(id: string, text: string): Promise<void> {
  await app.click(await bodyOf(id), { button: "right" });
  await app.click({ selector: ".menu-item", text });
}

test("a task box is ticked in the file, and the writer carries the list on", async () => {
  await app.click(".md-task:last-child .md-check");
  await expect.poll(savedList).toBe(packing.replace("[ ] Stove", "[x] Stove"));
  expect(await app.evaluate(() => [document.title === "run", document.querySelector(".md-text img")])).toEqual([
    false,
    null,
  ]);

  await app.click(await bodyOf("list"));
  await app.click('.card-actions [aria-label="Edit card text"]');
  await app.find(".cm-focused");
  await app.press("ctrl+a");
  await app.type("# Packing\n- [ ] Map\nRope");
  await expect.poll(savedList).toBe("# Packing\n- [ ] Map\n- [ ] Rope");
  await app.click({ x: 640, y: 170 });
  await expect.poll(() => app.texts(".md-task")).toEqual(["Map", "Rope"]);
});

test("a page that is typed sets a book's progress, and the done box a task's", async () => {
  await app.click(".tracker-page");
  await app.find(".tracker-page:focus");
  await app.press("ctrl+a");
  await app.type("75\n");
  await expect.poll(() => saved("book")?.progress).toBe(0.25);
  await app.click("[data-card-id=task] .tracker-done");
  await expect.poll(() => saved("task")?.progress).toBe(1);
  await app.find("[data-card-id=task] .near-done");
  await app.press("ctrl+z");
  await expect.poll(() => saved("task")?.progress).toBe(0);
});

test("more units than fit show as whole rows and a key for the rest", async () => {
  await choose("task", "Add units");
  await app.find(".near-editor-text");
  await app.type("Chapter 1-200");
  await app.find(".near-editor-summary", "200 units");
  await app.click(".near-editor-help");
  const help = await app.find(".units-help");
  expect(help.x + help.width).toBeLessThanOrEqual(1280 - 8);
  await app.press("Escape");
  await app.click({ selector: ".near-editor .key", text: "Apply" });

  const more = await app.find(".tracker-more");
  const room = await app.find(".tracker-units");
  const shown = await app.texts(".tracker-units .tracker-unit");
  expect(await app.texts(".tracker-more")).toEqual([`+${200 - shown.length}`]);
  expect(room.y + room.height - more.y).toBeGreaterThanOrEqual(more.height - 1);
  expect(room.y + room.height - more.y).toBeLessThan(more.height * 2.2);
});

test("the hours dialog takes only a time", async () => {
  await choose("book", "Set hours…");
  await app.find(".confirm-field");
  await app.type("2 ms\n");
  await app.find(".confirm-button:disabled", "Set");
  await app.press("ctrl+a");
  await app.type("1h 30m\n");
  await expect.poll(() => saved("book")?.hours).toBe(1.5);
});

test("the delete question is called off by Enter on Cancel, and confirmed by Enter on Delete", async () => {
  await choose("task", "Delete");
  await app.find(".confirm", "Delete “Course”?");
  await app.press("Tab", "Return");
  await expect.poll(() => app.texts(".confirm")).toEqual([]);
  await app.press("Delete");
  await app.find(".confirm", "Delete “Course”?");
  await app.press("Return");
  await expect.poll(() => app.savedCards().map((card) => card.id)).toEqual(["book", "list"]);
  expect(app.consoleProblems()).toEqual([]);
});
