/** Keeps a card's share done and its units in step. Stamping `updatedAt` is left to the caller. */
import type { Card, Unit } from "./card";
import { clamp } from "./geometry";

/** Shares that differ by less than this count as equal. */
export const SHARE_SLACK = 0.000001;
const DONE_SHARE = 0.999999;

/** Anything that is not finite counts as 0. */
export function clampShare(value: number): number {
  return Number.isFinite(value) ? clamp(value, 0, 1) : 0;
}

export function progressOf(card: Card): number {
  return clampShare(card.progress);
}

export function hoursDone(card: Card): number {
  return card.hours * progressOf(card);
}

export function hoursRemaining(card: Card): number {
  return card.hours - hoursDone(card);
}

export function isCardDone(card: Card): boolean {
  return progressOf(card) >= DONE_SHARE;
}

export function unitsHours(units: readonly { hours: number }[]): number {
  return units.reduce((sum, unit) => sum + unit.hours, 0);
}

export function doneUnitCount(units: readonly Unit[]): number {
  return units.filter((unit) => unit.done).length;
}

/** By hours, not by count. */
export function doneShare(units: readonly Unit[]): number {
  return clampShare(unitsHours(units.filter((unit) => unit.done)) / unitsHours(units));
}

/** Returns the same card when it has no such unit. */
export function toggleUnitDone(card: Card, unitId: string): Card {
  if (!card.units?.some((unit) => unit.id === unitId)) return card;
  const units = card.units.map((unit) => (unit.id === unitId ? { ...unit, done: !unit.done } : unit));
  return { ...card, units, progress: doneShare(units) };
}

/** Exactly the units that end within the share are done. Returns the same card when nothing changes. */
export function withProgress(card: Card, share: number): Card {
  const progress = clampShare(share);
  const before = card.units ?? [];
  const total = unitsHours(before);
  let hoursSoFar = 0;
  const units = before.map((unit) => {
    hoursSoFar += unit.hours;
    const done = total > 0 && hoursSoFar / total <= progress + SHARE_SLACK;
    return done === unit.done ? unit : { ...unit, done };
  });
  if (units.some((unit, index) => unit !== before[index])) return { ...card, units, progress };
  return progress === card.progress ? card : { ...card, progress };
}

export function withDone(card: Card, done: boolean): Card {
  return withProgress(card, done ? 1 : 0);
}

/** Replaces the card's units. What was done is carried over by title, or else by the share done. */
export function mergeDoneUnits(card: Card, newUnits: readonly Unit[]): Card {
  if (newUnits.length === 0) {
    const { units, ...withoutUnits } = card;
    return units ? withoutUnits : card;
  }
  const doneTitles = new Set(card.units?.filter((unit) => unit.done).map((unit) => unit.title.trim()));
  const units = newUnits.map((unit) => ({ ...unit, done: doneTitles.has(unit.title.trim()) }));
  if (units.some((unit) => unit.done)) return { ...card, units, progress: doneShare(units) };
  return withProgress({ ...card, units }, card.progress);
}
