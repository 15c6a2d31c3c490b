import type { Card, Unit } from "../card";
import { drawnCard } from "../estimates";

/** A manual one-hour note with the id "c", but for the members given. */
export function cardWith(members: Partial<Card> = {}): Card {
  const card = drawnCard({ x: 0, y: 0, w: 1, h: 1 }, { contentPath: () => "Notes/c.md", now: new Date(0) });
  return { ...card, id: "c", ...members };
}

/** One-hour chapters, the first `done` of them done. */
export function chapters(count: number, done = 0): Unit[] {
  return Array.from({ length: count }, (_, n) => ({
    id: `c-u${n + 1}`,
    title: `Chapter ${n + 1}`,
    hours: 1,
    done: n < done,
  }));
}
