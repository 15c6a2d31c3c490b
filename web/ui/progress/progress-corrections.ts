import type { ProgressCorrection, ProgressEvent } from "../../model/progress-event";
import { correctionEvent } from "../../store/pace";
import type { ProgressWeek } from "./progress-report";
import type { ProgressLine } from "./report-lines";
import { exclusionWindow } from "./week-dates";

/**
 * The log lines that set a line of a week aside from the totals, or, without a week, count a set-aside line again:
 * one for each window that set it aside. All are stamped `now`.
 */
export function correctionsFor(
  line: ProgressLine,
  week: ProgressWeek | undefined,
  events: readonly ProgressEvent[],
  now: Date,
): ProgressEvent[] {
  const corrections: ProgressCorrection[] = week
    ? [{ kind: "set-aside", ...exclusionWindow(week.start, now) }]
    : (line.froms ?? []).map((from) => ({ kind: "restored", from }));
  return corrections.map((correction) => correctionEvent(events, line.cardId, correction, now));
}
