import { expect, test, vi } from "vitest";
import type { Card } from "../../../model/card";
import { noteCard } from "../../../store/testing/store-fixture";
import { CoverCache } from "./cover-cache";
import type { CoverImage } from "./cover-image";

const covered = (id: string | number, changes: Partial<Card> = {}) =>
  noteCard(String(id), { cover: "a.png", ...changes });

function setUp() {
  const released: string[] = [];
  const loader = vi.fn(async (card: Card): Promise<CoverImage> => {
    return { width: 1, height: 1, close: () => void released.push(`${card.id} ${card.cover}`) };
  });
  const cache = new CoverCache(() => {});
  cache.setLoader(loader);
  /** Paints a frame, lets its loads end, and answers the ids that had a cover. */
  const frame = async (cards: Card[], zoom = 40) => {
    const shown = [...cache.forFrame(cards, new Map(), zoom).keys()];
    await Promise.resolve();
    return shown;
  };
  return { cache, loader, released, frame };
}

test("loads a cover once, again after a failure or a change, and never for a speck", async () => {
  const { loader, released, frame } = setUp();
  await frame([covered("a")], 5);
  expect(loader).not.toHaveBeenCalled();
  loader.mockRejectedValueOnce(new Error("unreadable"));
  await frame([covered("a")]);
  await Promise.all([frame([covered("a")]), frame([covered("a")])]);
  expect(await frame([covered("a")])).toEqual(["a"]);
  expect(loader).toHaveBeenCalledTimes(2);
  expect(await frame([covered("a", { cover: "b.png" })])).toEqual([]);
  expect(released).toEqual(["a a.png"]);
});

test("drops an answer that arrives after it was cleared", async () => {
  const { cache, released, frame } = setUp();
  const loading = frame([covered("a")]);
  cache.clear();
  await loading;
  expect(released).toEqual(["a a.png"]);
  expect(await frame([covered("a")])).toEqual([]);
});

test("beyond 300 pictures, releases the one drawn longest ago", async () => {
  const { released, frame } = setUp();
  for (let id = 0; id < 300; id++) await frame([covered(id)]);
  await frame([covered(0), covered(300)]);
  await frame([]);
  expect(released).toEqual(["1 a.png"]);
});

test("comes to rest with more covers in view than it holds", async () => {
  const { loader, frame } = setUp();
  const cards = Array.from({ length: 320 }, (_, id) => covered(id, { hours: id + 1 }));
  await frame(cards);
  await frame(cards);
  expect(await frame(cards)).toContain("319");
  expect(loader).toHaveBeenCalledTimes(300);
});
