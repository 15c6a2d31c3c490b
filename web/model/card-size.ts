/** The size-to-time rule: one square world unit is one hour. */
import type { CardType } from "./card";
import { MIN_HOURS } from "./constants";
import { type Point, type Rect, rectAround, rectCentre, type Size } from "./geometry";

const DEFAULT_ASPECT = 4 / 3;

const aspects: Partial<Record<CardType, number>> = {
  document: 3 / 4,
  book: 2 / 3,
  film: 2 / 3,
  series: 2 / 3,
  video: 16 / 9,
  playlist: 16 / 9,
  podcast: 1,
  audio: 1,
};

/** Width over height. */
export function aspectFor(type: CardType): number {
  return aspects[type] ?? DEFAULT_ASPECT;
}

export function sizeForHours(hours: number, aspect: number = DEFAULT_ASPECT): Size {
  const area = Math.max(hours, MIN_HOURS);
  const w = Math.sqrt(area * aspect);
  return { w, h: area / w };
}

export function hoursForRect(rect: Size): number {
  return Math.max(rect.w * rect.h, MIN_HOURS);
}

export function resizeAroundCentre(rect: Rect, size: Size): Rect {
  return rectAround(rectCentre(rect), size);
}

/** The rectangle of a card of this type and these hours. */
export function rectForHours(centre: Point, hours: number, type: CardType): Rect {
  return rectAround(centre, sizeForHours(hours, aspectFor(type)));
}
