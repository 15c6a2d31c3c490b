/** How a card gets its hours: from a text, from a resolver's measure, or from the user. */
import type { Card, Estimate, SpeedKey, Unit } from "./card";
import { textPath } from "./card-open";
import { hoursForRect, rectForHours, sizeForHours } from "./card-size";
import { MIN_HOURS } from "./constants";
import { type Point, type Rect, rectCentre, type Size } from "./geometry";
import { newId } from "./ids";
import { markdownTitle, markdownWords } from "./markdown";
import { unitsHours, withProgress } from "./progress";
import { hoursFromBasis, type Rates } from "./rates";
import type { Facts, ResolutionResult, ResultUnit } from "./resolution";
import { applyPreset, type ReadingPreset, readingPresets } from "./settings";
import { mergeFacts } from "./source-cards";

const WORDLESS_TEXT_HOURS = 1;

export type DerivedEstimate = Extract<Estimate, { kind: "derived" }>;

export interface Measured {
  hours: number;
  estimate: Estimate;
}

export interface NewTextCardOptions {
  /** The canvas-relative path of the new card's Markdown file. */
  contentPath: (cardId: string) => string;
  now?: Date;
}

export interface SpeedChoice {
  /** Absent for the rates of the settings. */
  speed?: SpeedKey;
  label: string;
  hours: number;
  current: boolean;
  preset?: ReadingPreset;
}

function derive(estimate: DerivedEstimate, rates: Rates): Measured {
  return { hours: Math.max(MIN_HOURS, hoursFromBasis(estimate.basis, rates)), estimate };
}

export function estimateFromText(text: string, rates: Rates): Measured {
  const count = markdownWords(text);
  if (count === 0) return { hours: WORDLESS_TEXT_HOURS, estimate: { kind: "manual" } };
  return derive({ kind: "derived", basis: { measure: "words", count } }, rates);
}

function textCard(
  title: string,
  rect: Rect,
  { hours, estimate }: Measured,
  { contentPath, now = new Date() }: NewTextCardOptions,
): Card {
  const id = newId(now.getTime());
  const at = now.toISOString();
  const source = { kind: "markdown", path: contentPath(id) } as const;
  return { id, title, type: "document", rect, hours, progress: 0, source, estimate, createdAt: at, updatedAt: at };
}

export function markdownCard(text: string, centre: Point, options: NewTextCardOptions & { rates: Rates }): Card {
  const measured = estimateFromText(text, options.rates);
  return textCard(markdownTitle(text), rectForHours(centre, measured.hours, "document"), measured, options);
}

export function drawnCard(rect: Rect, options: NewTextCardOptions): Card {
  return textCard("New card", rect, { hours: hoursForRect(rect), estimate: { kind: "manual" } }, options);
}

/** Sets the hours and spreads them over the units in their present proportions. The rectangle stays. */
export function scaleUnitsTo(card: Card, hours: number): Card {
  const total = unitsHours(card.units ?? []);
  if (!card.units || total <= 0) return { ...card, hours };
  return { ...card, hours, units: card.units.map((unit) => ({ ...unit, hours: unit.hours * (hours / total) })) };
}

/** Hours that give no finite rectangle are refused: the card's file could not be read back. */
function resized(card: Card, { hours, estimate }: Measured, now: Date): Card {
  const rect = rectForHours(rectCentre(card.rect), hours, card.type);
  if (!Number.isFinite(rect.w)) return card;
  return { ...scaleUnitsTo(card, hours), rect, estimate, updatedAt: now.toISOString() };
}

export function unitsFromResult(card: Card, units: readonly ResultUnit[], rates: Rates): Unit[] {
  return units.map(({ title, basis, section }, index) => ({
    id: `${card.id}-u${index + 1}`,
    title,
    hours: hoursFromBasis(basis, rates),
    done: false,
    ...(section ? { section } : {}),
  }));
}

function withFacts(card: Card, facts: Facts): Card {
  return { ...card, title: facts.title?.trim() || card.title, source: mergeFacts(card.source, facts) };
}

/** Units that the card had stay as they are when the result brings none. */
export function applyResolution(card: Card, result: ResolutionResult, rates: Rates, now: Date = new Date()): Card {
  const { hours, estimate } = derive({ kind: "derived", basis: result.basis }, rates);
  const type = result.type ?? card.type;
  const rect = rectForHours(rectCentre(card.rect), hours, type);
  const measured = { ...withFacts(card, result), type, rect, hours, estimate, updatedAt: now.toISOString() };
  if (result.units?.length) measured.units = unitsFromResult(card, result.units, rates);
  if (result.waveform) measured.waveform = result.waveform;
  return result.units?.length ? withProgress(measured, card.progress) : measured;
}

export function markFailed(card: Card, reason: string, now: Date = new Date()): Card {
  return { ...card, estimate: { kind: "failed", reason }, updatedAt: now.toISOString() };
}

export function markFailedWithFacts(card: Card, facts: Facts, reason: string, now: Date = new Date()): Card {
  return markFailed(withFacts(card, facts), reason, now);
}

export function setHoursByHand(card: Card, hours: number, now: Date = new Date()): Card {
  return resized(card, { hours: Math.max(MIN_HOURS, hours), estimate: { kind: "manual" } }, now);
}

/** The card keeps its top-left corner. A size under five minutes grows to the smallest card of its shape. */
export function resizeToRect(card: Card, wanted: Size, now: Date = new Date()): Card {
  const size = wanted.w > 0 && wanted.h > 0 ? wanted : sizeForHours(MIN_HOURS);
  const { w, h } = size.w * size.h < MIN_HOURS ? sizeForHours(MIN_HOURS, size.w / size.h) : size;
  return {
    ...scaleUnitsTo(card, hoursForRect(size)),
    rect: { x: card.rect.x, y: card.rect.y, w, h },
    estimate: { kind: "manual" },
    updatedAt: now.toISOString(),
  };
}

export function rederiveCard(card: Card, estimate: DerivedEstimate, rates: Rates, now: Date = new Date()): Card {
  return resized(card, derive(estimate, rates), now);
}

function readingEstimate({ estimate }: Card): DerivedEstimate | undefined {
  return estimate.kind === "derived" && estimate.basis.measure !== "duration" ? estimate : undefined;
}

export function hasReadingSpeed(card: Card): boolean {
  return readingEstimate(card) !== undefined;
}

/** Without a `speed` the card follows the rates given. */
export function withReadingSpeed(card: Card, speed: SpeedKey | undefined, rates: Rates, now: Date = new Date()): Card {
  const basis = readingEstimate(card)?.basis;
  if (!basis) return card;
  return rederiveCard(card, { kind: "derived", basis, ...(speed && { speed }) }, applyPreset(rates, speed), now);
}

export function readingSpeedChoices(card: Card, rates: Rates): SpeedChoice[] {
  const estimate = readingEstimate(card);
  if (!estimate) return [];
  const hoursAt = (speed?: SpeedKey) => derive(estimate, applyPreset(rates, speed)).hours;
  return [
    { label: "Default", hours: hoursAt(), current: !estimate.speed },
    ...readingPresets.map((preset) => ({
      speed: preset.key,
      label: preset.label,
      hours: hoursAt(preset.key),
      current: preset.key === estimate.speed,
      preset,
    })),
  ];
}

/** Returns the same card unless it is measured in pages. */
export function withPageCount(card: Card, pages: number, rates: Rates, now: Date = new Date()): Card {
  const estimate = readingEstimate(card);
  const count = Math.max(1, Math.round(pages));
  if (estimate?.basis.measure !== "pages" || !Number.isFinite(count)) return card;
  const recounted = rederiveCard(
    card,
    { ...estimate, basis: { measure: "pages", count } },
    applyPreset(rates, estimate.speed),
    now,
  );
  return recounted !== card && card.source.kind === "book"
    ? { ...recounted, source: { ...card.source, pages: count } }
    : recounted;
}

export function canSetHours(card: Card): boolean {
  return card.estimate.kind === "manual" || textPath(card) !== undefined;
}

export function canSizeToContent(card: Card): boolean {
  return card.estimate.kind === "manual" && textPath(card) !== undefined;
}

/** Whether the measure gave five minutes or less, so that the card is larger than its time. */
export function atFloor(card: Card): boolean {
  return card.estimate.kind === "derived" && card.hours <= MIN_HOURS;
}

export function sizedToContent(card: Card, text: string, rates: Rates, now: Date = new Date()): Card {
  return resized(card, estimateFromText(text, rates), now);
}

/** For a freshly written card: both its size and its title come from the text. */
export function withWrittenText(card: Card, text: string, rates: Rates, now: Date = new Date()): Card {
  return { ...sizedToContent(card, text, rates, now), title: markdownTitle(text) };
}

/** After an edit of the card's text. A card sized by hand keeps its size. Returns the same card when nothing follows. */
export function withNewText(card: Card, text: string, rates: Rates, now: Date = new Date()): Card {
  const title = markdownTitle(text);
  if (card.estimate.kind === "manual")
    return title === card.title ? card : { ...card, title, updatedAt: now.toISOString() };
  const measured = estimateFromText(text, rates);
  if (title === card.title && measured.hours === card.hours && measured.estimate.kind === card.estimate.kind)
    return card;
  return resized({ ...card, title }, measured, now);
}
