import { isRecord } from "../model/checks";

/** Names one card across canvases. */
export interface CardRef {
  canvasId: string;
  cardId: string;
}

export interface CanvasFocusList {
  canvasId: string;
  cardIds: readonly string[];
}

export function cardRefKey(ref: CardRef): string {
  return `${ref.canvasId}/${ref.cardId}`;
}

export function sameCardRef(a: CardRef, b: CardRef): boolean {
  return a.canvasId === b.canvasId && a.cardId === b.cardId;
}

export function sameCardRefs(a: readonly CardRef[], b: readonly CardRef[]): boolean {
  return a.length === b.length && a.every((ref, index) => sameCardRef(ref, b[index] as CardRef));
}

/** The stored order decides how the canvases interleave; each canvas's own list decides the order of its cards. */
export function mergeFocusOrder(order: readonly CardRef[], lists: readonly CanvasFocusList[]): CardRef[] {
  const listed = lists.flatMap(({ canvasId, cardIds }) => cardIds.map((cardId) => ({ canvasId, cardId })));
  const unplaced = new Set(listed.map(cardRefKey));
  const slots = [...order, ...listed].filter((ref) => unplaced.delete(cardRefKey(ref)));
  const queues = new Map(lists.map(({ canvasId, cardIds }) => [canvasId, [...new Set(cardIds)]]));
  return slots.map(({ canvasId, cardId }) => ({ canvasId, cardId: queues.get(canvasId)?.shift() ?? cardId }));
}

/** Returns the same list when the reference is absent or already there. */
export function moveCardRef(order: CardRef[], ref: CardRef, index: number): CardRef[] {
  const from = order.findIndex((other) => sameCardRef(other, ref));
  const to = Math.max(0, Math.min(order.length - 1, index));
  return from < 0 || from === to ? order : order.toSpliced(from, 1).toSpliced(to, 0, ref);
}

export function replaceCardRef(order: readonly CardRef[], ref: CardRef, replacement: CardRef): CardRef[] {
  return order.map((other) => (sameCardRef(other, ref) ? replacement : other));
}

export function cardIdsOfCanvas(order: readonly CardRef[], canvasId: string): string[] {
  return order.filter((ref) => ref.canvasId === canvasId).map((ref) => ref.cardId);
}

export function isCardRef(value: unknown): value is CardRef {
  return isRecord(value) && typeof value.canvasId === "string" && typeof value.cardId === "string";
}

export function readCardRefs(value: unknown): CardRef[] {
  return Array.isArray(value) ? value.filter(isCardRef).map(({ canvasId, cardId }) => ({ canvasId, cardId })) : [];
}
