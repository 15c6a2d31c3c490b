import { expect, test } from "vitest";
import { noteCard } from "../../web/store/testing/store-fixture";
import type { App } from "../support/app";
import { storedCanvas } from "../support/stored-canvas";
import { launchApp } from "../support/use-app";

const DAY_MS = 86_400_000;
const daysAgo = (days: number) => new Date(Date.now() - days * DAY_MS).toISOString();

/** Cards of four hours, side by side; the first lies at the centre of the view. */
function canvasWith(title: string, cardTitles: string[], inFocus: string[], log = "") {
  const cards = cardTitles.map((id, index) =>
    noteCard(id, {
      title: id,
      source: { kind: "manual" },
      hours: 4,
      rect: { x: -1 - 4 * index, y: -1, w: 2, h: 2 },
      createdAt: daysAgo(60),
    }),
  );
  const files = { ".brindle/now.json": JSON.stringify({ cardIds: inFocus }), ".brindle/log/old.jsonl": log };
  return storedCanvas(title, { cards, camera: { x: 0, y: 0, zoom: 40 }, files });
}

const rows = (app: App) => () => app.texts(".now-row-title");
const row = (text: string) => ({ selector: ".now-row", text });
const storedList = (app: App, canvas: string) => () =>
  JSON.parse(app.savedText(`canvases/${canvas}/.brindle/now.json`) ?? "{}").cardIds;

test("Focus holds one limit and one order over three canvases", async () => {
  const log = `${JSON.stringify({ at: daysAgo(21), cardId: "b1", fill: 0.5, doneHours: 6 })}\n`;
  const app = await launchApp({
    files: {
      ...canvasWith("A", ["waiting", "a1"], ["a1"]),
      ...canvasWith("B", ["b1", "b2"], ["b1", "b2"], log),
      ...canvasWith("C", ["c1", "c2"], ["c1", "c2"]),
    },
  });
  await app.find(".now-key", "5");
  await app.click(".now-key");
  await expect.poll(rows(app)).toEqual(["a1", "b1", "b2", "c1", "c2"]);
  expect(await app.texts(".now-when")).toEqual([" · in about 2 weeks"]);
  expect(await app.texts(".now-foot-line")).toContain("Your pace: about 2h a week");

  await app.drag(row("c2"), row("b1"));
  await expect.poll(rows(app)).toEqual(["a1", "c2", "b1", "b2", "c1"]);
  await expect.poll(storedList(app, "C")).toEqual(["c2", "c1"]);
  await app.press("alt+Up");
  await expect.poll(rows(app)).toEqual(["c2", "a1", "b1", "b2", "c1"]);

  await app.click(".world-layer", { button: "right" });
  await app.click({ selector: ".menu-item", text: "Add to Focus" });
  await app.find(".now-ask", "make room for “waiting”");
  await app.click(row("b2"));
  await expect.poll(rows(app)).toEqual(["c2", "a1", "b1", "waiting", "c1"]);

  await app.restart();
  await app.find(".now-key", "5");
  await app.click(".now-key");
  await expect.poll(rows(app)).toEqual(["c2", "a1", "b1", "waiting", "c1"]);
  await app.click(row("b1"));
  await app.find(".switcher", "B");
  await expect.poll(() => app.texts(".now-row.is-selected .now-row-title")).toEqual(["b1"]);
  await app.press("Delete");
  await expect.poll(rows(app)).toEqual(["c2", "a1", "waiting", "c1"]);
  await expect.poll(storedList(app, "B")).toBeUndefined();
  expect(app.consoleProblems()).toEqual([]);
});
