import { type Card, type CardType, isCardType } from "../../model/card";
import { hoursDone } from "../../model/progress";
import type { ProgressEvent } from "../../model/progress-event";
import { finishDate, type Pace, pace, splitProgress } from "../../store/pace";
import type { CanvasHistory } from "../../workspace/canvas-history";
import {
  type AddedKind,
  LineBucket,
  type LineIdentity,
  mergeAdded,
  mergeLines,
  type ProgressLine,
} from "./report-lines";
import { addDays, monthsBefore, weekStart } from "./week-dates";

export type { AddedKind, ProgressLine } from "./report-lines";

export interface ProgressWeek {
  /** Local midnight of its Monday. */
  start: Date;
  hours: number;
  lines: ProgressLine[];
  setAside: ProgressLine[];
  added: AddedKind[];
  current: boolean;
}

export interface ProgressMonth {
  year: number;
  month: number;
  /** The weeks whose Monday falls in the month. */
  weeks: ProgressWeek[];
  hours: number;
  lines: ProgressLine[];
  setAside: ProgressLine[];
  added: AddedKind[];
}

export interface ProgressReport {
  weeks: ProgressWeek[];
  months: ProgressMonth[];
  added: AddedKind[];
  addedHours: number;
  doneHours: number;
  finished: number;
  leftHours: number;
  pace?: Pace;
  clears?: Date;
}

/** Which canvas (none for all of them) and how many months back (none for all time). */
export interface ReportChoice {
  canvasId?: string;
  months?: number;
}

interface Bucket {
  lines: LineBucket;
  setAside: LineBucket;
  added: AddedKind[];
}

class Buckets {
  readonly byWeek = new Map<number, Bucket>();

  at(time: number): Bucket {
    const key = weekStart(new Date(time)).getTime();
    let bucket = this.byWeek.get(key);
    if (!bucket) {
      bucket = { lines: new LineBucket(), setAside: new LineBucket(), added: [] };
      this.byWeek.set(key, bucket);
    }
    return bucket;
  }
}

/** Of equal times the later in the log wins. */
function latestEvents(events: readonly ProgressEvent[]): Map<string, ProgressEvent> {
  const latest = new Map<string, { at: number; event: ProgressEvent }>();
  for (const event of events) {
    const at = Date.parse(event.at);
    const before = latest.get(event.cardId);
    if (!before || at >= before.at) latest.set(event.cardId, { at, event });
  }
  return new Map([...latest].map(([id, { event }]) => [id, event]));
}

function groupTitles(history: CanvasHistory): Map<string, string> {
  const titles = new Map<string, string>();
  for (const group of history.groups) {
    const title = group.title.trim();
    if (title) for (const cardId of group.cardIds) titles.set(cardId, title);
  }
  return titles;
}

/** Adds one canvas to the buckets, and answers its hours left. */
function addCanvas(history: CanvasHistory, buckets: Buckets, createdAt: Map<string, string>): number {
  const cards = new Map<string, Card>();
  for (const card of [...history.archived, ...history.cards]) cards.set(card.id, card);
  const groups = groupTitles(history);
  const latest = latestEvents(history.events);
  let left = 0;
  for (const card of history.cards) left += Math.max(0, card.hours - hoursDone(card));
  for (const card of cards.values()) {
    const created = Date.parse(card.createdAt);
    if (Number.isNaN(created)) continue;
    buckets.at(created).added.push({ type: card.type, count: 1, hours: card.hours });
  }
  const identities = new Map<string, LineIdentity>();
  const identity = (cardId: string): LineIdentity => {
    const known = identities.get(cardId);
    if (known) return known;
    const card = cards.get(cardId);
    const event = latest.get(cardId);
    const type: CardType | undefined = card?.type ?? (isCardType(event?.type) ? event.type : undefined);
    const made: LineIdentity = {
      canvasId: history.id,
      canvasTitle: history.title,
      cardId,
      title: card?.title ?? event?.title ?? "",
      ...(card && { card }),
      ...(type && { type }),
      ...(groups.has(cardId) && { group: groups.get(cardId) }),
    };
    identities.set(cardId, made);
    return made;
  };
  const split = splitProgress(history.events, (cardId) => createdAt.get(cardId));
  for (const piece of split.counted) buckets.at(piece.at).lines.add(identity(piece.cardId), piece);
  for (const piece of split.setAside) buckets.at(piece.at).setAside.add(identity(piece.cardId), piece, piece.from);
  return left;
}

function firstWeek(buckets: Buckets, months: number | undefined, now: Date): Date {
  if (months !== undefined) return weekStart(monthsBefore(now, months));
  return new Date(Math.min(weekStart(now).getTime(), ...buckets.byWeek.keys()));
}

function monthsOf(weeks: readonly ProgressWeek[]): ProgressMonth[] {
  const months: ProgressMonth[] = [];
  let run: ProgressWeek[] = [];
  const close = () => {
    const first = run[0];
    if (!first) return;
    months.push({
      year: first.start.getFullYear(),
      month: first.start.getMonth(),
      weeks: run,
      hours: run.reduce((sum, week) => sum + week.hours, 0),
      lines: mergeLines(run.map((week) => week.lines)),
      setAside: mergeLines(run.map((week) => week.setAside)),
      added: mergeAdded(run.flatMap((week) => week.added)),
    });
    run = [];
  };
  for (const week of weeks) {
    const first = run[0];
    if (
      first &&
      (first.start.getMonth() !== week.start.getMonth() || first.start.getFullYear() !== week.start.getFullYear())
    )
      close();
    run.push(week);
  }
  close();
  return months;
}

/** The weeks from the chosen span's start to this week, with their months and the totals over them. */
export function buildReport(histories: readonly CanvasHistory[], choice: ReportChoice, now: Date): ProgressReport {
  const chosen = histories.filter(({ id }) => choice.canvasId === undefined || id === choice.canvasId);
  const createdAt = new Map<string, string>();
  for (const history of chosen)
    for (const card of [...history.archived, ...history.cards]) createdAt.set(card.id, card.createdAt);
  const buckets = new Buckets();
  let leftHours = 0;
  for (const history of chosen) leftHours += addCanvas(history, buckets, createdAt);
  const thisWeek = weekStart(now).getTime();
  const weeks: ProgressWeek[] = [];
  for (let start = firstWeek(buckets, choice.months, now); start.getTime() <= thisWeek; start = addDays(start, 7)) {
    const bucket = buckets.byWeek.get(start.getTime());
    const lines = bucket?.lines.finish() ?? [];
    weeks.push({
      start,
      hours: lines.reduce((sum, line) => sum + line.hours, 0),
      lines,
      setAside: bucket?.setAside.finish() ?? [],
      added: mergeAdded(bucket?.added ?? []),
      current: start.getTime() === thisWeek,
    });
  }
  const added = mergeAdded(weeks.flatMap((week) => week.added));
  const events = chosen.flatMap((history) => history.events);
  const recent = pace(events, (cardId) => createdAt.get(cardId), now);
  const clears = recent && finishDate(leftHours, recent, now);
  return {
    weeks,
    months: monthsOf(weeks),
    added,
    addedHours: added.reduce((sum, kind) => sum + kind.hours, 0),
    doneHours: weeks.reduce((sum, week) => sum + week.hours, 0),
    finished: weeks.reduce((sum, week) => sum + week.lines.filter((line) => line.finished).length, 0),
    leftHours,
    ...(recent && { pace: recent }),
    ...(clears && { clears }),
  };
}
