import { expect, test } from "vitest";
import { rectGap } from "./geometry";
import { joinDistance } from "./group-outline";
import { clusterCards, memoryChanges } from "./grouping";
import { sampleScene } from "./sample";
import { type Group, sceneCards } from "./scene";
import { SeededRandom } from "./seeded-random";

const none = { live: [], dormant: [] };
const group = (id: string, title: string, cards: string): Group => ({ id, title, cardIds: [...cards] });
/** Each letter is a unit card; a space parts two clusters. */
const row = (text: string) =>
  [...text].map((id, x) => ({ id, rect: { x, y: 0, w: 1, h: 1 } })).filter(({ id }) => id !== " ");

test("clusters agree with comparing all pairs, among huge and far cards too", () => {
  for (let seed = 1; seed <= 40; seed++) {
    const random = new SeededRandom(seed);
    const cards = Array.from({ length: 150 }, (_, n) => {
      const side = () => (random.draw() < 0.01 ? 3e5 : random.between(0.1, 4));
      const x = random.pick([0, 0, 0, 65_536, 1e300]) + random.between(-30, 30);
      return { id: `${n}`, rect: { x, y: random.between(-30, 30), w: side(), h: side() } };
    });
    const left = new Set(cards);
    const expected: string[][] = [];
    for (const first of left) {
      const reached = new Set([first]);
      for (const a of reached)
        for (const b of left) if (rectGap(a.rect, b.rect) <= joinDistance(a.rect, b.rect)) reached.add(b);
      for (const card of reached) left.delete(card);
      if (reached.size > 1) expected.push(cards.filter((card) => reached.has(card)).map(({ id }) => id));
    }
    expect(clusterCards(cards, none).live.map(({ cardIds }) => cardIds)).toEqual(
      expected.sort((a, b) => b.length - a.length),
    );
  }
});

const A = group("A", "Rome", "ab");
const B = group("B", "Greece", "cde");
test.each([
  [
    "the larger part keeps a split group",
    "ab cde",
    [group("A", "Rome", "edcba")],
    "",
    [group("A", "Rome", "edc"), group("new", "", "ab")],
    [],
  ],
  ["a dragged card joins at the end", "a bcde", [A, B], "b", [group("B", "Greece", "cdeb")], [A]],
  [
    "a whole titled group absorbs an untitled one",
    "cdeab",
    [A, { ...B, title: "" }],
    "ab",
    [group("A", "Rome", "abcde")],
    [],
  ],
  ["of two titled groups the one at rest wins", "abcde", [A, B], "cde", [group("A", "Rome", "abcde")], [B]],
  ["untitled and emptied groups are forgotten", "a b", [{ ...A, title: "" }, B], "", [], []],
])("%s", (_, canvas, before, moved, live, dormant) => {
  const options = { moved: new Set(moved), newId: () => "new" };
  expect(clusterCards(row(canvas), { live: before, dormant: [] }, options)).toEqual({ live, dormant });
});

test("a dormant group wakes without a change to store", () => {
  const before = { live: [], dormant: [A] };
  expect(memoryChanges(before, clusterCards(row("ba"), before))).toEqual({
    changed: [],
    removed: [],
    liveChanged: true,
  });
});

test("a sample is repeatable, and loads with its own groups", () => {
  const scene = sampleScene(800);
  expect(scene).toEqual(sampleScene(800, 7));
  expect(scene.cards.size).toBe(800);
  expect(scene.groups.get("sample-g24")?.title).toBe("Typography 2");
  const { live } = clusterCards(sceneCards(scene), { live: [], dormant: [...scene.groups.values()] });
  expect(live.filter(({ title }) => title).length).toBeGreaterThanOrEqual(scene.groups.size - 1);
});
