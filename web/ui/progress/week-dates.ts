import { monthNames } from "../../store/pace-phrases";

/** A month of the calendar; `month` runs from 0 to 11. */
export interface CalendarMonth {
  year: number;
  month: number;
}

/** Local midnight of the Monday of the date's week. Days are counted on the calendar, so a change of clock moves nothing. */
export function weekStart(date: Date): Date {
  const back = (date.getDay() - 1 + 7) % 7;
  return new Date(date.getFullYear(), date.getMonth(), date.getDate() - back);
}

/** Local midnight n calendar days later. */
export function addDays(date: Date, days: number): Date {
  return new Date(date.getFullYear(), date.getMonth(), date.getDate() + days);
}

/** The same day of the month `months` earlier, or the month's last day when it has no such day. */
export function monthsBefore(date: Date, months: number): Date {
  const first = new Date(date.getFullYear(), date.getMonth() - months, 1);
  const lastDay = new Date(first.getFullYear(), first.getMonth() + 1, 0).getDate();
  return new Date(first.getFullYear(), first.getMonth(), Math.min(date.getDate(), lastDay));
}

/** The times within which a correction of the week acts: the week itself, and nothing after now. */
export function exclusionWindow(start: Date, now: Date): { from: string; to: string } {
  const end = Math.min(addDays(start, 7).getTime() - 1, now.getTime());
  return { from: start.toISOString(), to: new Date(end).toISOString() };
}

const monthName = (month: number) => monthNames[month] ?? "";
const shortMonth = (date: Date) => monthName(date.getMonth()).slice(0, 3);

/** "Mar 3–9", or "Mar 31 – Apr 6" across the end of a month. */
export function weekDays(start: Date): string {
  const end = addDays(start, 6);
  if (end.getMonth() === start.getMonth()) return `${shortMonth(start)} ${start.getDate()}–${end.getDate()}`;
  return `${shortMonth(start)} ${start.getDate()} – ${shortMonth(end)} ${end.getDate()}`;
}

/** "Week of March 3", with the year when it is not this year's. */
export function weekOf(start: Date, now: Date): string {
  const year = start.getFullYear() === now.getFullYear() ? "" : `, ${start.getFullYear()}`;
  return `Week of ${monthName(start.getMonth())} ${start.getDate()}${year}`;
}

export function monthLabel({ year, month }: CalendarMonth, long: boolean): string {
  return long ? `${monthName(month)} ${year}` : monthName(month);
}
