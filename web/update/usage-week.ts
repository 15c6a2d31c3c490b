import type { Card } from "../model/card";
import type { ProgressEvent } from "../model/progress-event";
import { countedProgress } from "../store/pace";
import type { UsageMark } from "./usage-marks";

const DAY_MS = 86_400_000;
const WEEK_DAYS = 7;
/** 1970-01-01 was a Thursday: three days after a Monday. */
const EPOCH_AFTER_MONDAY = 3;

/** What the usage totals see of the open canvas. Its id only tells one canvas from the next; it is never kept. */
export interface UsageLook {
  canvasId: string;
  cards: readonly Card[];
  events: readonly ProgressEvent[];
  canvasCount: number;
}

/** The figures of the open canvas for this week, read from a look. */
export interface CanvasFigures {
  cardsAdded: number;
  progressHours: number;
}

/**
 * One week's totals, counted only while sharing is on. `done` holds the figures of the canvases left earlier this week,
 * `open` those of the canvas open now: a canvas is counted once, however often it is looked at.
 */
export interface UsageWeek {
  /** The Monday that begins the week, as a UTC date "2026-12-21". */
  start: string;
  /** The days of the week, 0 for Monday, on which Brindle was used. */
  days: number[];
  canvases: number;
  mostCards: number;
  done: CanvasFigures;
  open: CanvasFigures;
  cardTypes: string[];
  routes: string[];
  trackers: string[];
  features: string[];
}

const noFigures: CanvasFigures = { cardsAdded: 0, progressHours: 0 };

function startOfWeek(now: Date): number {
  const day = Math.floor(now.getTime() / DAY_MS);
  return (day - ((day + EPOCH_AFTER_MONDAY) % WEEK_DAYS)) * DAY_MS;
}

export function weekStartOf(now: Date): string {
  return new Date(startOfWeek(now)).toISOString().slice(0, 10);
}

export function newWeek(now: Date): UsageWeek {
  return {
    start: weekStartOf(now),
    days: [],
    canvases: 0,
    mostCards: 0,
    done: noFigures,
    open: noFigures,
    cardTypes: [],
    routes: [],
    trackers: [],
    features: [],
  };
}

/** True once `now` lies in a later week than the one counted; a clock turned back never ends a week. */
/** When the week ends: the start of the next. */
export function weekEnd(week: UsageWeek): Date {
  return new Date(Date.parse(week.start) + WEEK_DAYS * DAY_MS);
}

export function hasTurned(week: UsageWeek, now: Date): boolean {
  return weekStartOf(now) > week.start;
}

const withName = (names: string[], name: string) => (names.includes(name) ? names : [...names, name]);

/** The same week when it holds the day already. */
export function withDayUsed(week: UsageWeek, now: Date): UsageWeek {
  const day = Math.floor((now.getTime() - Date.parse(week.start)) / DAY_MS);
  if (day < 0 || day >= WEEK_DAYS || week.days.includes(day)) return week;
  return { ...week, days: [...week.days, day].sort((a, b) => a - b) };
}

/** The same week when it holds the name already. */
export function withMark(week: UsageWeek, mark: UsageMark): UsageWeek {
  const [list, name] =
    mark.kind === "feature"
      ? (["features", mark.feature] as const)
      : mark.kind === "route"
        ? (["routes", mark.route] as const)
        : (["trackers", mark.tracker] as const);
  const names = withName(week[list], name);
  return names === week[list] ? week : { ...week, [list]: names };
}

/**
 * Cards made in the week, and the hours of progress counted in it as the progress view and the pace count them: what
 * came with a new card and what the user set aside is left out, and progress taken back lowers the hours.
 */
export function canvasFigures({ cards, events }: UsageLook, weekStart: string): CanvasFigures & { types: string[] } {
  const since = Date.parse(weekStart);
  const until = since + WEEK_DAYS * DAY_MS;
  const within = (time: number) => time >= since && time < until;
  const added = cards.filter((card) => within(Date.parse(card.createdAt)));
  const createdAt = new Map(cards.map((card) => [card.id, card.createdAt]));
  let hours = 0;
  for (const piece of countedProgress(events, (id) => createdAt.get(id))) if (within(piece.at)) hours += piece.hours;
  return { cardsAdded: added.length, progressHours: Math.max(0, hours), types: [...new Set(added.map((c) => c.type))] };
}

/**
 * Takes in what the open canvas shows now. `sameCanvas` is false when another canvas was open at the last look: its
 * figures are then kept as done. The figures of the open canvas never shrink, so that a card archived after it was
 * added still counts.
 */
export function withLook(week: UsageWeek, look: UsageLook, sameCanvas: boolean): UsageWeek {
  const { cardsAdded, progressHours, types } = canvasFigures(look, week.start);
  const done = sameCanvas ? week.done : add(week.done, week.open);
  const open = sameCanvas ? week.open : noFigures;
  return {
    ...week,
    canvases: look.canvasCount,
    mostCards: Math.max(week.mostCards, look.cards.length),
    done,
    open: {
      cardsAdded: Math.max(open.cardsAdded, cardsAdded),
      progressHours: Math.max(open.progressHours, progressHours),
    },
    cardTypes: types.reduce(withName, week.cardTypes),
  };
}

function add(a: CanvasFigures, b: CanvasFigures): CanvasFigures {
  return { cardsAdded: a.cardsAdded + b.cardsAdded, progressHours: a.progressHours + b.progressHours };
}

export function weekTotals(week: UsageWeek): CanvasFigures {
  return add(week.done, week.open);
}
