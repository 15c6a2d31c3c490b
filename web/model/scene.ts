import type { Camera } from "./camera";
import type { Card } from "./card";
import { isRecord } from "./checks";
import { emptyInk, type Ink } from "./ink";

/** Cards that stand close together. An empty title means an untitled group. */
export interface Group {
  id: string;
  title: string;
  cardIds: string[];
}

export interface CanvasMeta {
  id: string;
  title: string;
  createdAt: string;
  camera?: Camera;
}

/** One open canvas. It is the model's only mutable structure: the operations below change it in place. */
export interface Scene {
  cards: Map<string, Card>;
  groups: Map<string, Group>;
  /** Card ids in painting order, bottom first. */
  order: string[];
  /** The card ids of this canvas that are in Focus. */
  now: string[];
  ink: Ink;
}

export function isGroup(value: unknown): value is Group {
  return (
    isRecord(value) && typeof value.id === "string" && typeof value.title === "string" && Array.isArray(value.cardIds)
  );
}

/** The camera is not checked here; see `readCamera`. */
export function isCanvasMeta(value: unknown): value is CanvasMeta {
  return isRecord(value) && [value.id, value.title, value.createdAt].every((member) => typeof member === "string");
}

export function buildScene(
  cards: readonly Card[],
  groups: readonly Group[],
  now: readonly string[] = [],
  ink: Ink = emptyInk(),
): Scene {
  const byId = new Map(cards.map((card) => [card.id, card]));
  return {
    cards: byId,
    groups: new Map(groups.map((group) => [group.id, group])),
    order: [...byId.keys()],
    now: [...now],
    ink,
  };
}

/** A new card goes on top. */
export function sceneUpsert(scene: Scene, card: Card): void {
  if (!scene.cards.has(card.id)) scene.order.push(card.id);
  scene.cards.set(card.id, card);
}

export function sceneRemove(scene: Scene, cardId: string): void {
  sceneRemoveAll(scene, [cardId]);
}

/** Takes cards out of the order, the Focus list and every group, in one pass however many they are. */
export function sceneRemoveAll(scene: Scene, cardIds: Iterable<string>): void {
  const gone = new Set<string>();
  for (const id of cardIds) if (scene.cards.delete(id)) gone.add(id);
  if (gone.size === 0) return;
  const stays = (id: string) => !gone.has(id);
  keepInPlace(scene.order, stays);
  keepInPlace(scene.now, stays);
  for (const group of scene.groups.values()) {
    // A new record, because undo steps hold on to the old one.
    if (!group.cardIds.every(stays)) scene.groups.set(group.id, { ...group, cardIds: group.cardIds.filter(stays) });
  }
}

function keepInPlace(ids: string[], stays: (id: string) => boolean): void {
  let length = 0;
  for (const id of ids) if (stays(id)) ids[length++] = id;
  ids.length = length;
}

/** Puts cards on top and keeps their order among themselves, in one pass however many they are. */
export function sceneRaise(scene: Scene, cardIds: ReadonlySet<string>): void {
  const raised = scene.order.filter((id) => cardIds.has(id));
  keepInPlace(scene.order, (id) => !cardIds.has(id));
  for (const id of raised) scene.order.push(id);
}

/** The cards in painting order. */
export function sceneCards(scene: Scene): Card[] {
  return scene.order.map((id) => scene.cards.get(id)).filter((card) => card !== undefined);
}
