import { isFiniteNumber, isRecord, parseJson } from "../model/checks";
import type { UsageSummary } from "./usage-summary";
import type { CanvasFigures, UsageWeek } from "./usage-week";

/** The file `usage.json`. `week` is there only while sharing is on. */
export interface UsageRecord {
  /** When this installation first ran. */
  firstRunAt: string;
  /** When the usage question was answered; until then the welcome asks it. */
  answeredAt?: string;
  week?: UsageWeek;
  /** A finished week that the service has not taken yet. */
  unsent?: UsageSummary;
}

const isText = (value: unknown): value is string => typeof value === "string";
const isTime = (value: unknown): value is string => isText(value) && !Number.isNaN(Date.parse(value));
const texts = (value: unknown): string[] => (Array.isArray(value) ? value.filter(isText) : []);
const count = (value: unknown): number => (isFiniteNumber(value) && value >= 0 ? value : 0);

function figures(value: unknown): CanvasFigures {
  const stored = isRecord(value) ? value : {};
  return { cardsAdded: count(stored.cardsAdded), progressHours: count(stored.progressHours) };
}

function readWeek(value: unknown): UsageWeek | undefined {
  if (!isRecord(value) || !isText(value.start) || !/^\d{4}-\d{2}-\d{2}$/.test(value.start)) return undefined;
  return {
    start: value.start,
    days: Array.isArray(value.days) ? value.days.filter((day) => Number.isInteger(day) && day >= 0 && day < 7) : [],
    canvases: count(value.canvases),
    mostCards: count(value.mostCards),
    done: figures(value.done),
    open: figures(value.open),
    cardTypes: texts(value.cardTypes),
    routes: texts(value.routes),
    trackers: texts(value.trackers),
    features: texts(value.features),
  };
}

const PLATFORMS: readonly string[] = ["windows", "macos", "linux"];

/** Only a summary that is whole is sent again, and only with the members it should have. */
function readSummary(value: unknown): UsageSummary | undefined {
  if (!isRecord(value) || !isText(value.weekStarting) || !PLATFORMS.includes(String(value.platform))) return undefined;
  const summary = {
    weekStarting: value.weekStarting,
    platform: value.platform as UsageSummary["platform"],
    daysSinceInstallation: value.daysSinceInstallation,
    daysUsed: value.daysUsed,
    canvases: value.canvases,
    mostCardsOnCanvas: value.mostCardsOnCanvas,
    cardsAdded: value.cardsAdded,
    progressHours: value.progressHours,
    cardTypes: value.cardTypes,
    routes: value.routes,
    trackers: value.trackers,
    features: value.features,
  };
  const whole = Object.values(summary).every(
    (member) => isText(member) || isFiniteNumber(member) || (Array.isArray(member) && member.every(isText)),
  );
  return whole ? (summary as UsageSummary) : undefined;
}

/** A file that is not a usage record counts as none: the installation starts afresh, and is asked again. */
export function readUsageRecord(text: string | undefined): UsageRecord | undefined {
  const stored = text === undefined ? undefined : parseJson(text);
  if (!isRecord(stored) || !isTime(stored.firstRunAt)) return undefined;
  return {
    firstRunAt: stored.firstRunAt,
    answeredAt: isTime(stored.answeredAt) ? stored.answeredAt : undefined,
    week: readWeek(stored.week),
    unsent: readSummary(stored.unsent),
  };
}

/** With sharing off nothing is kept but the two times. */
export function strippedRecord({ firstRunAt, answeredAt }: UsageRecord): UsageRecord {
  return { firstRunAt, answeredAt };
}

export function usageRecordText(record: UsageRecord): string {
  return `${JSON.stringify(record, null, 2)}\n`;
}
