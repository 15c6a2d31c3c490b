/** The texts that say how far a card or its units have come. */
import type { Card, Unit } from "./card";
import { counted } from "./phrases";
import { progressOf } from "./progress";
import { clockTime } from "./time";

/** Thirty seconds. */
const SAME_HOURS_TOLERANCE = 0.5 / 60;
const NUMBERED_TITLE = /^(?:(\D*[^\d\s])\s+)?(\d+)\.?$/;

export const unitPlurals: ReadonlyMap<string, string> = new Map([
  ["chapter", "chapters"],
  ["lecture", "lectures"],
  ["lesson", "lessons"],
  ["episode", "episodes"],
  ["part", "parts"],
  ["module", "modules"],
  ["session", "sessions"],
  ["section", "sections"],
  ["video", "videos"],
  ["exercise", "exercises"],
  ["week", "weeks"],
  ["day", "days"],
  ["unit", "units"],
  ["step", "steps"],
  ["talk", "talks"],
  ["lab", "labs"],
  ["class", "classes"],
]);

const pluralOf = (label = "") => unitPlurals.get(label.toLowerCase());

export function sameUnitHours(a: number, b: number): boolean {
  return Math.abs(a - b) <= SAME_HOURS_TOLERANCE;
}

/** The pages that the card was measured by, or that its book has. */
export function pageCount({ estimate, source }: Card): number | undefined {
  if (estimate.kind === "derived" && estimate.basis.measure === "pages") return estimate.basis.count;
  return source.kind === "book" ? source.pages : undefined;
}

/** "p. 150 of 300" or "4:07 of 1:02:05"; nothing for a card without pages or a duration. */
export function positionLabel(card: Card): string | undefined {
  const share = progressOf(card);
  const pages = pageCount(card);
  if (pages) return `p. ${Math.round(share * pages)} of ${pages}`;
  if (card.estimate.kind !== "derived" || card.estimate.basis.measure !== "duration") return undefined;
  const { seconds } = card.estimate.basis;
  return `${clockTime(share * seconds)} of ${clockTime(seconds)}`;
}

export function progressLabel(card: Card): string {
  return positionLabel(card) ?? `${Math.round(progressOf(card) * 100)}%`;
}

/** "Chapter" of "Chapter 3", "" of "3", and nothing for a title that is not numbered. */
export function unitLabel(title: string): string | undefined {
  const match = NUMBERED_TITLE.exec(title.trim());
  return match ? (match[1] ?? "") : undefined;
}

/** "3" of "Chapter 3"; a title that is not numbered comes back whole. */
export function unitNumber(title: string): string {
  return NUMBERED_TITLE.exec(title.trim())?.[2] ?? title;
}

/** The label, possibly "", of two or more units that differ only in their number. */
export function commonUnitLabel(units: readonly Unit[] | undefined): string | undefined {
  const first = units?.[0];
  if (!units || !first || units.length < 2) return undefined;
  const label = unitLabel(first.title);
  if (label === undefined) return undefined;
  return units.every((unit) => sameUnitHours(unit.hours, first.hours) && unitLabel(unit.title) === label)
    ? label
    : undefined;
}

export function unitCountLabel(label: string | undefined, count: number): string {
  if (!label) return counted(count, "unit");
  const plural = pluralOf(label);
  return plural ? `${count} ${plural}` : `${label} × ${count}`;
}

export function unitsDoneLabel(units: readonly Unit[], done: number): string {
  const plural = pluralOf(commonUnitLabel(units));
  return `${done} of ${units.length} ${plural ? `${plural} done` : "done"}`;
}

export function unitsOfLabel(units: readonly Unit[], count: number): string {
  return `${count} of ${units.length} ${pluralOf(commonUnitLabel(units)) ?? "units"}`;
}
