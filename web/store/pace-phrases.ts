import { DAY_MS, type Pace } from "./pace";

export const monthNames = [
  "January",
  "February",
  "March",
  "April",
  "May",
  "June",
  "July",
  "August",
  "September",
  "October",
  "November",
  "December",
] as const;

const LAST_COUNTED_WEEK = 6;
const YEARS_FROM_DAYS = 548;
const DAYS_PER_YEAR = 365.25;

/** The further off the day is, the vaguer the phrase. */
export function finishPhrase(date: Date, now: Date): string {
  const days = (date.getTime() - now.getTime()) / DAY_MS;
  const weeks = Math.round(days / 7);
  if (weeks <= 1) return "about a week";
  if (weeks <= LAST_COUNTED_WEEK) return `about ${weeks} weeks`;
  if (days >= YEARS_FROM_DAYS) return `about ${Math.round(days / DAYS_PER_YEAR)} years`;
  const third = date.getDate() <= 10 ? "early " : date.getDate() <= 20 ? "mid-" : "late ";
  const year = date.getFullYear() === now.getFullYear() ? "" : ` ${date.getFullYear()}`;
  return `${third}${monthNames[date.getMonth()]}${year}`;
}

export function inFinishPhrase(date: Date, now: Date): string {
  return `in ${finishPhrase(date, now)}`;
}

export function paceText({ hoursPerWeek: hours }: Pace): string {
  if (hours < 1) return `about ${Math.max(5, Math.round((hours * 60) / 5) * 5)} minutes a week`;
  return `about ${hours < 10 ? Math.round(hours * 2) / 2 : Math.round(hours)}h a week`;
}
