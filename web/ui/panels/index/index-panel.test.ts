// @vitest-environment jsdom

import { expect, test, vi } from "vitest";
import type { Card } from "../../../model/card";
import type { Group } from "../../../model/scene";
import { taskAt } from "../../../store/testing/store-fixture";
import { testCanvas } from "../../canvas/controller/testing/test-canvas";
import { find, pressKey, texts } from "../../kit/testing/page-queries";
import { IndexPanel } from "./index-panel";
import { type IndexOrder, indexSections, sortByTitle } from "./index-sections";

const byId = (cards: Card[]) => new Map(cards.map((card) => [card.id, card]));
const group = (id: string, title: string, ...cardIds: string[]): Group => ({ id, title, cardIds });

const CARDS = [
  taskAt("zeta", 0, 0, { hours: 4, progress: 0.5, type: "book", createdAt: "2025-12-15T12:00:00Z" }),
  taskAt("Écho", 10, 0, { hours: 3, createdAt: "2026-01-20T12:00:00Z" }),
  taskAt("alpha", 20, 0, { hours: 5, progress: 1, type: "book", createdAt: "2026-01-10T12:00:00Z" }),
  taskAt("Beta", 30, 0, {
    hours: 3,
    source: { kind: "markdown", path: "Notes/Beta.md" },
    createdAt: "2025-01-15T12:00:00Z",
  }),
];

function openIndex(cards: Card[]) {
  const canvas = testCanvas(cards);
  const panel = new IndexPanel(document.body, canvas, { openMenu: () => {} });
  panel.setCanvasTitle("Winter");
  panel.show();
  return { canvas, panel };
}

test.each<[IndexOrder, string[]]>([
  ["groups", ["Rome: zeta", "Untitled group: alpha", "Untitled group: Écho", "Ungrouped: Beta"]],
  ["kind", ["Books: alpha zeta", "Notes: Beta", "Tasks: Écho"]],
  ["title", [": alpha Beta Écho zeta"]],
  ["date", ["January 2026: Écho alpha", "December 2025: zeta", "January 2025: Beta"]],
  ["time", [": zeta Beta Écho alpha"]],
])("the sections by %s", (order, expected) => {
  const groups = [
    group("a", "", "Écho"),
    group("b", "", "alpha"),
    group("c", "Rome", "zeta", "gone"),
    group("d", "Gone", "gone"),
  ];
  const sections = indexSections(order, sortByTitle(byId(CARDS)), groups);
  expect(sections.map(({ title, cards }) => `${title}: ${cards.map(({ id }) => id).join(" ")}`)).toEqual(expected);
});

test("an order kept across renames, additions and removals equals a fresh one", () => {
  const next = byId([
    ...CARDS.slice(1),
    taskAt("alpha", 0, 0, { title: "omega" }),
    taskAt("delta", 0, 0),
    taskAt("a", 0, 0),
  ]);
  expect(sortByTitle(next, sortByTitle(byId(CARDS)))).toEqual(sortByTitle(next));
});

test("an empty canvas says so until cards arrive", () => {
  const { canvas } = openIndex([]);
  expect(texts(".index-context, .index-empty")).toEqual(["Winter", "No cards on this canvas yet."]);
  canvas.insertCards(CARDS);
  vi.advanceTimersByTime(500);
  expect(texts(".index-context, .index-empty")).toEqual(["Winter · 4 cards"]);
});

test("a fold outlasts a change of order, and the arrow keys wrap around the rows that show", () => {
  const { canvas, panel } = openIndex(CARDS);
  panel.setOrder("kind");
  find(".index-section", "Books2 cards · 78% complete9h").click();
  panel.setOrder("time");
  expect(texts(".index-row-hours")).toEqual(["2h left", "3h", "3h", "5h"]);
  panel.setOrder("kind");
  const visited = ["ArrowUp", "ArrowDown", "ArrowUp"].map((key) => {
    pressKey(find(".index-list"), key);
    return canvas.selectedId;
  });
  expect(visited).toEqual(["Écho", "Beta", "Écho"]);
});

test("a change on the canvas shows in the index by the next frame", () => {
  const { canvas } = openIndex(CARDS);
  canvas.setHours("alpha", 7);
  vi.advanceTimersToNextFrame();
  vi.advanceTimersToNextFrame();
  expect(texts(".index-row-hours")).toContain("7h");
});

test("of thousands of cards only the rows near the view exist, and a drag leaves them alone", () => {
  const { canvas, panel } = openIndex(Array.from({ length: 3000 }, (_, n) => taskAt(`card ${1000 + n}`, n * 10, 0)));
  panel.setOrder("title");
  canvas.select("card 3500");
  vi.advanceTimersByTime(500);
  const row = find(".index-row.is-selected", "card 3500");
  expect(texts(".index-row").length).toBeLessThan(50);

  canvas.beginMove(["card 3500"]);
  for (let step = 1; step <= 20; step++) {
    canvas.setCardPosition("card 3500", 0, 10 * step);
    vi.advanceTimersToNextFrame();
  }
  canvas.endGesture();
  vi.advanceTimersByTime(500);
  expect(row.isConnected).toBe(true);

  canvas.setHours("card 3500", 7);
  vi.advanceTimersByTime(1000);
  expect(texts(".index-row.is-selected .index-row-hours")).toEqual(["7h"]);
});
