import { counted } from "../model/phrases";
import { type UsageWeek, weekTotals } from "./usage-week";

const DAY_MS = 86_400_000;

export const usageSharingText =
  "Once a week, Brindle sends a usage summary that includes which features you used, card counts, and hours of progress. It contains no card titles, card contents, notes, text you enter, or personal or device identifiers.";

export type UsagePlatform = "windows" | "macos" | "linux";

export interface UsageContext {
  product: "pelmarsh";
  platform: UsagePlatform;
}

/** What is sent, member for member what the preview shows: counts and names of features, nothing the user wrote. */
export interface UsageSummary {
  weekStarting: string;
  platform: UsagePlatform;
  daysSinceInstallation: number;
  daysUsed: number;
  canvases: number;
  mostCardsOnCanvas: number;
  cardsAdded: number;
  progressHours: number;
  cardTypes: string[];
  routes: string[];
  trackers: string[];
  features: string[];
}

export const PLATFORM_NAMES: Record<UsagePlatform, string> = { windows: "Windows", macos: "macOS", linux: "Linux" };

/** `firstRunAt` is when this installation first ran; `now` is the end of the week for a finished one. */
export function usageSummary(week: UsageWeek, firstRunAt: string, platform: UsagePlatform, now: Date): UsageSummary {
  const { cardsAdded, progressHours } = weekTotals(week);
  return {
    weekStarting: week.start,
    platform,
    daysSinceInstallation: Math.max(0, Math.floor((now.getTime() - Date.parse(firstRunAt)) / DAY_MS)),
    daysUsed: week.days.length,
    canvases: week.canvases,
    mostCardsOnCanvas: week.mostCards,
    cardsAdded,
    progressHours: Math.round(progressHours * 10) / 10,
    cardTypes: week.cardTypes,
    routes: week.routes,
    trackers: week.trackers,
    features: week.features,
  };
}

const listed = (names: readonly string[]) => (names.length > 0 ? names.join(", ") : "None");

export function usageSummaryRows(summary: UsageSummary): [string, string][] {
  const days = summary.daysSinceInstallation;
  return [
    ["Week starting", summary.weekStarting],
    ["Platform", PLATFORM_NAMES[summary.platform]],
    ["Time since installation", days === 0 ? "Less than a day" : counted(days, "day")],
    ["Days used", String(summary.daysUsed)],
    ["Canvases", String(summary.canvases)],
    ["Most cards on a single canvas", String(summary.mostCardsOnCanvas)],
    ["Cards added", String(summary.cardsAdded)],
    ["Progress logged (hours)", String(summary.progressHours)],
    ["Card types added", listed(summary.cardTypes)],
    ["How cards were added", listed(summary.routes)],
    ["How progress was logged", listed(summary.trackers)],
    ["Features used", listed(summary.features)],
  ];
}
