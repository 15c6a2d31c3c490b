import { counted } from "../../model/phrases";
import { shortTime } from "../../model/time";
import { el } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeButton } from "../kit/keys";
import { SHELF } from "./piece-look";
import type { ProgressMonth, ProgressWeek } from "./progress-report";
import { addedSection, asideSection, heading, makeRow, placeSplit } from "./progress-rows";
import type { ProgressLine } from "./report-lines";
import { monthLabel, weekDays, weekOf } from "./week-dates";

/** What a page needs besides its period. */
export interface PageContext {
  now: Date;
  perHour: number;
  weekIndex: ReadonlyMap<ProgressWeek, number>;
  include(line: ProgressLine): void;
  openWeek(index: number): void;
}

function pageHead(title: string, hours: number, parts: (string | false)[]): HTMLElement[] {
  const got =
    hours > 0 ? [`${shortTime(hours)} `, el("small", "progress-got", "of progress")] : ["No progress counted"];
  return [
    el("div", "reader-kind", makeIcon("calendar"), title),
    el("h1", "reader-title", ...got),
    el("p", "reader-where", parts.filter(Boolean).join(" · ")),
  ];
}

function canvasesPart(lines: readonly ProgressLine[]): string | false {
  const titles = new Map(lines.map((line) => [line.canvasId, line.canvasTitle]));
  if (titles.size > 1) return `${titles.size} canvases`;
  return [...titles.values()][0] ?? false;
}

function rowsUnder(title: string, rows: HTMLElement[]): HTMLElement[] {
  return rows.length > 0 ? [heading(title), ...rows] : [];
}

const page = (...children: HTMLElement[]) => el("article", "reader-page progress-page", ...children);

export function weekPage(
  week: ProgressWeek,
  context: PageContext & { exclude(line: ProgressLine): void },
): HTMLElement {
  const finished = week.lines.filter((line) => line.finished);
  const others = week.lines.filter((line) => !line.finished);
  const cards = (n: number) => (n === 1 ? "card" : "cards");
  const progressOn =
    others.length > 0 &&
    (finished.length > 0
      ? `progress on ${others.length} other ${cards(others.length)}`
      : `Progress on ${others.length} ${cards(others.length)}`);
  const title = `${weekOf(week.start, context.now)}${week.current ? " · so far" : ""}`;
  const exclude = (line: ProgressLine) => ({
    label: "Exclude from totals",
    tooltip: "Use this for progress made before this week. Excludes it from this week's hours and your pace.",
    run: () => context.exclude(line),
  });
  const row = (line: ProgressLine) => makeRow(line, true, exclude(line));
  return page(
    ...pageHead(title, week.hours, [
      finished.length > 0 && `${finished.length} finished`,
      progressOn,
      canvasesPart([...week.lines, ...week.setAside]),
    ]),
    ...rowsUnder("Finished", finished.map(row)),
    ...rowsUnder("Progress updates", others.map(row)),
    ...placeSplit(week.lines),
    ...addedSection(week.added),
    ...asideSection(week.setAside, "week", context.include),
  );
}

function miniWeeks(month: ProgressMonth, context: PageContext): HTMLElement {
  const weeks = month.weeks.map((week) => {
    const index = context.weekIndex.get(week);
    if (index === undefined) return el("span", "progress-gap");
    const card = el("span", "progress-mini-card");
    const height = Math.max(SHELF.miniLeast, Math.round(week.hours * context.perHour * SHELF.miniShare));
    card.style.height = `${height}px`;
    const label = el("span", "progress-mini-label", week.current ? "So far" : weekDays(week.start));
    return makeButton("progress-mini-week", () => context.openWeek(index), card, label);
  });
  return el("div", "progress-mini", ...weeks);
}

export function monthPage(month: ProgressMonth, context: PageContext): HTMLElement {
  const active = month.weeks.filter((week) => context.weekIndex.has(week)).length;
  const finished = month.lines.filter((line) => line.finished);
  const row = (line: ProgressLine) => makeRow(line, false);
  return page(
    ...pageHead(monthLabel(month, true), month.hours, [
      active > 0 && counted(active, "week"),
      finished.length > 0 && `${finished.length} finished`,
      canvasesPart([...month.lines, ...month.setAside]),
    ]),
    heading("Weeks in this month"),
    miniWeeks(month, context),
    ...rowsUnder("Finished", finished.map(row)),
    ...rowsUnder("Most progress", month.lines.filter((line) => !line.finished).map(row)),
    ...placeSplit(month.lines),
    ...addedSection(month.added),
    ...asideSection(month.setAside, "month", context.include),
  );
}
