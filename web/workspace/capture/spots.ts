import type { Card } from "../../model/card";
import { inflateRect, type Point, type Rect, rectCentre, rectsOverlap, type Size } from "../../model/geometry";
import { apartSpacing, packingSpacing, togetherSpacing } from "../../model/group-outline";
import { packInRows, packShelves } from "../../model/packing";
import { besideHost, findFreeSpot } from "../../model/placement";
import type { Scene } from "../../model/scene";

/** "together" lands a card in its neighbours' group, "apart" keeps it out. */
export type Spacing = "together" | "apart";

export type Placement = { kind: "near"; spacing: Spacing } | { kind: "beside"; hostId: string };

/** The distance that a rectangle keeps from each other card. */
export function gapFor(rect: Rect | undefined, spacing: Spacing): (other: Rect) => number {
  const between = spacing === "apart" ? apartSpacing : togetherSpacing;
  return (other) => (rect ? between(rect, other) : 0);
}

export function obstacles(scene: Scene, excluded: readonly string[] = []): Rect[] {
  const left = new Set(excluded);
  return [...scene.cards.values()].filter(({ id }) => !left.has(id)).map(({ rect }) => rect);
}

export function keepsClear(rect: Rect, others: readonly Rect[], gap: (other: Rect) => number): boolean {
  return others.every((other) => !rectsOverlap(rect, inflateRect(other, gap(other))));
}

export function packRects(sizes: readonly Size[], centre: Point, inOrder: boolean): Rect[] {
  const rects = sizes.map(({ w, h }) => ({ x: 0, y: 0, w, h }));
  return (inOrder ? packInRows : packShelves)(rects, centre, packingSpacing(rects));
}

export function packed(cards: readonly Card[], centre: Point, inOrder = false): Card[] {
  const rects = packRects(
    cards.map(({ rect }) => rect),
    centre,
    inOrder,
  );
  return cards.map((card, index) => ({ ...card, rect: rects[index] ?? card.rect }));
}

export function spotFor(scene: Scene, rect: Rect, centre: Point, rule: Placement, excludedId?: string): Rect {
  const others = obstacles(scene, excludedId ? [excludedId] : []);
  const host = rule.kind === "beside" && rule.hostId !== excludedId ? scene.cards.get(rule.hostId) : undefined;
  if (host) return besideHost(host.rect, rect, others, togetherSpacing(host.rect, rect));
  return findFreeSpot(rect, centre, others, gapFor(rect, rule.kind === "near" ? rule.spacing : "together"));
}

/** The card at a place that suits its rule now that it has its real size. */
export function settled(scene: Scene, card: Card, rule: Placement): Card {
  const { id, rect } = card;
  if (rule.kind === "near" && keepsClear(rect, obstacles(scene, [id]), gapFor(rect, rule.spacing))) return card;
  return { ...card, rect: spotFor(scene, rect, rectCentre(rect), rule, id) };
}

/** The rectangle itself when it keeps clear of every card, else the free spot nearest to it. */
export function onFreeCanvas(scene: Scene, rect: Rect): Rect {
  const others = obstacles(scene);
  const gap = gapFor(rect, "together");
  return keepsClear(rect, others, gap) ? rect : findFreeSpot(rect, rectCentre(rect), others, gap);
}
