import type { Unit } from "./card";

/** The units from `start` up to, but not including, `end` are shown. */
export interface UnitWindow {
  start: number;
  end: number;
  hidden: number;
}

/** Section headings take a row each, and the "more" button a cell whenever a unit is hidden. */
function rowsNeeded(units: readonly Unit[], start: number, end: number, columns: number): number {
  let rows = 0;
  let cells = 0;
  let previousSection: string | undefined;
  for (const { section } of units.slice(start, end)) {
    if (section && section !== previousSection) {
      rows += Math.ceil(cells / columns) + 1;
      cells = 0;
    }
    previousSection = section;
    cells++;
  }
  if (end - start < units.length) cells++;
  return rows + Math.ceil(cells / columns);
}

/** The units that fit a card face: the first one not done, with as much of what leads up to it as there is room for. */
export function unitWindow(units: readonly Unit[], columns: number, rows: number): UnitWindow {
  const perRow = Math.max(1, Math.floor(columns));
  const fits = (start: number, end: number) => rowsNeeded(units, start, end, perRow) <= Math.max(0, Math.floor(rows));
  if (fits(0, units.length)) return { start: 0, end: units.length, hidden: 0 };

  const step = units.some((unit) => unit.section) ? 1 : perRow;
  const earliestStart = (from: number, end: number) => {
    let start = from;
    while (start >= step && fits(start - step, end)) start -= step;
    return start;
  };
  const next = Math.max(
    0,
    units.findIndex((unit) => !unit.done),
  );
  const rowStart = next - (next % step);
  const from = fits(rowStart, next + 1) ? earliestStart(rowStart, next + 1) : next;
  let end = from;
  while (end < units.length && fits(from, end + 1)) end++;
  const start = earliestStart(from, end);
  return { start, end, hidden: units.length - (end - start) };
}
