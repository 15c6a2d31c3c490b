import { isRecord } from "../model/checks";
import type { ProgressCorrection, ProgressEvent } from "../model/progress-event";

export const DAY_MS = 86_400_000;
export const WEEK_MS = 7 * DAY_MS;
/** Progress logged this soon after a card was made is where the user already stood, not work done. */
const GRACE_MS = 900_000;
const MIN_PACE_WEEKS = 2;
const MAX_PACE_WEEKS = 4;

/** One step of a card's progress; `hours` is negative when the user went back. */
export interface ProgressPiece {
  at: number;
  cardId: string;
  hours: number;
  fromFill: number;
  fill: number;
}

export interface SetAsidePiece extends ProgressPiece {
  /** The start of the window that sets it aside. */
  from: string;
}

export interface SplitProgress {
  counted: ProgressPiece[];
  setAside: SetAsidePiece[];
}

export interface Pace {
  hoursPerWeek: number;
  /** The length of the window that it was measured over. */
  weeks: number;
}

/** Nothing for a card that no longer exists. */
export type CreatedAtOf = (cardId: string) => string | undefined;

interface TimedEvent {
  at: number;
  event: ProgressEvent;
}

function isTime(value: unknown): value is string {
  return typeof value === "string" && !Number.isNaN(Date.parse(value));
}

export function readCorrection(event: ProgressEvent): ProgressCorrection | undefined {
  const correction: unknown = event.correction;
  if (!isRecord(correction) || !isTime(correction.from)) return undefined;
  const { kind, from, to } = correction;
  if (kind === "restored") return { kind, from };
  return kind === "set-aside" && isTime(to) ? { kind, from, to } : undefined;
}

function inTimeOrder(events: readonly ProgressEvent[]): TimedEvent[] {
  return events.map((event) => ({ at: Date.parse(event.at), event })).sort((a, b) => a.at - b.at);
}

/** The windows that a card's corrections leave in force, the one set up last first. */
function setAsideWindows(events: TimedEvent[]) {
  const ends = new Map<string, string>();
  for (const { event } of events) {
    const correction = readCorrection(event);
    if (!correction) continue;
    ends.delete(correction.from);
    if (correction.kind === "set-aside") ends.set(correction.from, correction.to);
  }
  return [...ends].reverse().map(([from, to]) => ({ from, startMs: Date.parse(from), endMs: Date.parse(to) }));
}

function splitCard(events: TimedEvent[], createdAt: string | undefined, into: SplitProgress): void {
  const steps = events.filter(({ event }) => !readCorrection(event));
  const baseline = isTime(createdAt) ? Date.parse(createdAt) + GRACE_MS : (steps[0]?.at ?? 0);
  const windows = setAsideWindows(events);
  let previous = { doneHours: 0, fill: 0 };
  for (const { at, event } of steps) {
    const { cardId, fill } = event;
    const piece = { at, cardId, hours: event.doneHours - previous.doneHours, fromFill: previous.fill, fill };
    previous = event;
    if (at <= baseline || piece.hours === 0) continue;
    const window = windows.find(({ startMs, endMs }) => startMs <= at && at <= endMs);
    if (window) into.setAside.push({ ...piece, from: window.from });
    else into.counted.push(piece);
  }
}

/** Both lists are sorted by time. */
export function splitProgress(events: readonly ProgressEvent[], createdAtOf: CreatedAtOf): SplitProgress {
  const split: SplitProgress = { counted: [], setAside: [] };
  const byCard = new Map<string, TimedEvent[]>();
  for (const timed of inTimeOrder(events)) {
    const ofCard = byCard.get(timed.event.cardId);
    if (ofCard) ofCard.push(timed);
    else byCard.set(timed.event.cardId, [timed]);
  }
  for (const [cardId, ofCard] of byCard) splitCard(ofCard, createdAtOf(cardId), split);
  for (const pieces of [split.counted, split.setAside]) pieces.sort((a, b) => a.at - b.at);
  return split;
}

export function countedProgress(events: readonly ProgressEvent[], createdAtOf: CreatedAtOf): ProgressPiece[] {
  return splitProgress(events, createdAtOf).counted;
}

/** The log line for a correction. It repeats the card's latest state, so that it is no progress by itself. */
export function correctionEvent(
  events: readonly ProgressEvent[],
  cardId: string,
  correction: ProgressCorrection,
  now: Date,
): ProgressEvent {
  const steps = events.filter((event) => event.cardId === cardId && !readCorrection(event));
  const { fill = 0, doneHours = 0, title, type } = inTimeOrder(steps).at(-1)?.event ?? {};
  return {
    at: now.toISOString(),
    cardId,
    fill,
    doneHours,
    correction,
    ...(title !== undefined && { title }),
    ...(type !== undefined && { type }),
  };
}

/** Nothing until two weeks have passed since the first counted progress. */
export function pace(
  events: readonly ProgressEvent[],
  createdAtOf: CreatedAtOf,
  now: Date,
  cardIds?: ReadonlySet<string>,
): Pace | undefined {
  const pieces = countedProgress(cardIds ? events.filter(({ cardId }) => cardIds.has(cardId)) : events, createdAtOf);
  const nowMs = now.getTime();
  const span = (nowMs - (pieces[0]?.at ?? nowMs)) / WEEK_MS;
  if (span < MIN_PACE_WEEKS) return undefined;
  const weeks = Math.min(MAX_PACE_WEEKS, span);
  const recent = pieces.filter(({ at }) => at <= nowMs && nowMs - at <= MAX_PACE_WEEKS * WEEK_MS);
  const hours = recent.reduce((sum, piece) => sum + piece.hours, 0);
  return { hoursPerWeek: Math.max(0, hours) / weeks, weeks };
}

/** Nothing without progress, or when the day lies beyond what a date can hold. */
export function finishDate(hoursLeft: number, { hoursPerWeek }: Pace, now: Date): Date | undefined {
  if (hoursPerWeek <= 0) return undefined;
  const date = new Date(now.getTime() + (Math.max(0, hoursLeft) / hoursPerWeek) * WEEK_MS);
  return Number.isNaN(date.getTime()) ? undefined : date;
}
