// @vitest-environment jsdom

import { expect, test, vi } from "vitest";
import type { Card } from "../../../model/card";
import { buildScene, type Group } from "../../../model/scene";
import { taskAt } from "../../../store/testing/store-fixture";
import { find, pressKey, texts, typeInto } from "../../kit/testing/page-queries";
import { SearchPanel } from "./search-panel";
import { rankSearchMatches } from "./search-ranking";

const titled = (title: string, id = title) => taskAt(id, 0, 0, { title });

function openSearch(cards: Card[], groups: Group[] = []) {
  document.body.replaceChildren();
  Element.prototype.scrollIntoView = () => {};
  const canvas = { scene: buildScene(cards, groups), select: vi.fn(), fitCard: vi.fn() };
  const panel = new SearchPanel(document.body, canvas, { coverBytes: async () => undefined });
  panel.open();
  return { canvas, panel, box: find<HTMLInputElement>(".search-input") };
}

test("a title's start ranks before a word's start, the inside of a title and the author", () => {
  const cards = [
    taskAt("By author", 0, 0, { source: { kind: "book", pages: 1, author: "Martha" } }),
    ...[" Art in the margin", "Start the art class", "Nothing", "The art of rest", "Start here", "Artful design"].map(
      (title) => titled(title),
    ),
  ];
  expect(rankSearchMatches(cards, " ART ").map(({ id }) => id)).toEqual([
    "Artful design",
    " Art in the margin",
    "The art of rest",
    "Start the art class",
    "Start here",
    "By author",
  ]);
  expect(rankSearchMatches(cards, "  ")).toEqual([]);
});

test("rows come forty at a time, and the arrow keys stop at both ends", () => {
  const { canvas, panel, box } = openSearch(Array.from({ length: 95 }, (_, n) => titled(`Card ${n}`)));
  typeInto(box, "card");
  expect([texts(".search-row").length, texts(".search-count")]).toEqual([40, ["95 matches"]]);
  find(".search-list").dispatchEvent(new Event("scroll"));
  expect(texts(".search-row")).toHaveLength(80);
  pressKey(box, "ArrowUp");
  expect(box.getAttribute("aria-activedescendant")).toBe("search-option-0");
  for (let n = 0; n < 100; n++) pressKey(box, "ArrowDown");
  expect(texts('[aria-selected="true"] .search-title')).toEqual(["Card 94"]);
  pressKey(box, "Enter");
  expect([panel.isOpen, canvas.select.mock.calls, canvas.fitCard.mock.calls]).toEqual([
    false,
    [["Card 94"]],
    [["Card 94"]],
  ]);
});

test("a narrower query shows the rows of the cards still found in their new places", () => {
  const { box } = openSearch(["Deep work", "Deep time", "Shallows", "Deep sea"].map((title) => titled(title)));
  typeInto(box, "s");
  const deepSea = find('[title="Deep sea"]');
  typeInto(box, "se");
  expect(texts(".search-title")).toEqual(["Deep sea"]);
  expect(find('[title="Deep sea"]')).toBe(deepSea);
  expect([deepSea.id, deepSea.getAttribute("aria-selected")]).toEqual(["search-option-0", "true"]);
  expect(box.getAttribute("aria-activedescendant")).toBe("search-option-0");
});

test("only results that share a title name their groups", () => {
  const groups = [
    { id: "g", title: "Books", cardIds: ["a", "Deep Work"] },
    { id: "h", title: "Maths", cardIds: ["b"] },
  ];
  const { box } = openSearch(
    [titled("Deep Learning", "a"), titled("deep learning ", "b"), titled("Deep Work")],
    groups,
  );
  typeInto(box, "deep");
  expect(texts(".search-detail")).toEqual(["Task · Books", "Task · Maths", "Task"]);
});

test("an empty box says nothing, and a query without matches says so", () => {
  const { box } = openSearch([titled("Dune")]);
  const notes = () => texts(".search-message, .search-count, .search-hint");
  expect(notes()).toEqual([]);
  typeInto(box, "x");
  expect(notes()).toEqual(["No matching cards. Try part of the title or author's name.", "0 matches"]);
});
