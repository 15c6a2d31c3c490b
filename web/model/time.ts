import { MIN_HOURS } from "./constants";
import { counted } from "./phrases";

/** Rounded for a card face: "45m", "1.5h", "12h". */
export function shortTime(hours: number): string {
  if (hours < 1) return `${Math.max(5, Math.round((hours * 60) / 5) * 5)}m`;
  return `${hours < 10 ? Math.round(hours * 2) / 2 : Math.round(hours)}h`;
}

/** To the minute: "25 minutes", "2h", "2h 5m". */
export function longTime(hours: number): string {
  const minutes = Math.max(1, Math.round(hours * 60));
  if (minutes < 60) return counted(minutes, "minute");
  const whole = `${Math.floor(minutes / 60)}h`;
  return minutes % 60 === 0 ? whole : `${whole} ${minutes % 60}m`;
}

/** As a player shows it: "4:07", "1:02:05". */
export function clockTime(seconds: number): string {
  const total = Math.max(0, Math.round(seconds));
  const hours = Math.floor(total / 3600);
  const minutes = Math.floor((total % 3600) / 60);
  const twoDigits = (value: number) => String(value).padStart(2, "0");
  return `${hours > 0 ? `${hours}:${twoDigits(minutes)}` : minutes}:${twoDigits(total % 60)}`;
}

const NUMBER = String.raw`(\d+(?:[.,]\d+)?)`;
const BARE_HOURS = new RegExp(`^${NUMBER}$`);
const HOURS_AND_MINUTES = new RegExp(
  String.raw`^(?:${NUMBER}\s*(?:h|hrs?|hours?))?\s*(?:${NUMBER}\s*(?:m|mins?|minutes?))?$`,
  "i",
);

/** Reads a typed time such as "2,5", "90m" or "1h 30 min". A bare number is hours. */
export function parseHours(text: string): number | undefined {
  const match = BARE_HOURS.exec(text.trim()) ?? HOURS_AND_MINUTES.exec(text.trim());
  if (!match) return undefined;
  const read = (digits = "0") => Number(digits.replace(",", "."));
  const hours = read(match[1]) + read(match[2]) / 60;
  return Number.isFinite(hours) && hours > 0 ? Math.max(MIN_HOURS, hours) : undefined;
}
