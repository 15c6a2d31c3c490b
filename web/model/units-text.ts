/** The plain text in which units are typed: one per line, with sections, ranges and times. */
import type { Card, Unit } from "./card";
import { MIN_HOURS } from "./constants";
import { newId } from "./ids";
import { counted, dotted } from "./phrases";
import { shortTime } from "./time";
import { sameUnitHours } from "./unit-labels";

/** What a line without a time gets when the other lines have used up the card's hours. */
const SPARE_UNIT_HOURS = 0.5;
const EXPANDED_UNITS = { min: 2, max: 500 };
const SHORTEST_WRITTEN_RANGE = 3;
const CAPITALS_OF_A_SECTION = 4;

const LABEL = String.raw`(?:([^\d\s]+(?:\s+[^\d\s]+)?)\s+)?`;
const RANGE = new RegExp(String.raw`^${LABEL}(\d+)\s*(?:[-–—…]|\.{2,3}|to)\s*(\d+)$`, "i");
const NUMBERED = new RegExp(String.raw`^${LABEL}([1-9]\d*)$`);
const TRAILING_CLOCK = /[[(]?(?<!\d)(?:(\d{1,2}):)?(\d{1,2}):(\d{2})[\])]?$/;
const TRAILING_AMOUNT = /[[(]?(?<!\d)(\d+(?:\.\d+)?)\s*(?:(h|hrs?|hours?)|m|mins?|minutes?)[\])]?$/i;
const BULLET = /^[-*•]\s+/;
const MARKER =
  /^(?:[-*•]\s*|\(?\d+[.):]\s+|(?:chapter|lecture|lesson|episode|part|unit|week|module)\s+\d+\s*[:.-]?\s+)/i;

export interface UnitLine {
  title: string;
  hours?: number;
  section?: string;
}

export type TimedUnitLine = UnitLine & { hours: number };

function isSectionLine(line: string): boolean {
  if (line.endsWith(":")) return true;
  return (line.match(/[A-Z]/g)?.length ?? 0) >= CAPITALS_OF_A_SECTION && !/[a-z]|\d:\d/.test(line);
}

function splitTime(line: string): { text: string; hours?: number } {
  const timed = (index: number, hours: number) =>
    Number.isFinite(hours) ? { text: line.slice(0, index).trim(), hours } : { text: line };
  const clock = TRAILING_CLOCK.exec(line);
  if (clock) return timed(clock.index, Number(clock[1] ?? 0) + Number(clock[2]) / 60 + Number(clock[3]) / 3600);
  const amount = TRAILING_AMOUNT.exec(line);
  return amount ? timed(amount.index, Number(amount[1]) / (amount[2] ? 1 : 60)) : { text: line };
}

function plainLine(line: string): UnitLine {
  const { text, ...time } = splitTime(line);
  return { title: text.replace(MARKER, "").trim() || line, ...time };
}

/** One title with its time; no sections and no ranges. */
export function parseUnitLine(text: string): UnitLine | undefined {
  const line = text.trim();
  return line ? plainLine(line) : undefined;
}

const numbered = (label: string | undefined, number: number | string) => (label ? `${label} ${number}` : `${number}`);

/** Nothing when the range is too short or too long to be meant as one. */
function expand(unit: UnitLine, label: string | undefined, first: number, last: number): UnitLine[] | undefined {
  const length = last - first + 1;
  if (!(length >= EXPANDED_UNITS.min && length <= EXPANDED_UNITS.max)) return undefined;
  return Array.from({ length }, (_, index) => ({ ...unit, title: numbered(label, first + index) }));
}

function unitsOfLine(line: string, section: string): UnitLine[] {
  const unit = section ? { ...plainLine(line), section } : plainLine(line);
  const range = RANGE.exec(splitTime(line).text.replace(BULLET, ""));
  return (range && expand(unit, range[1], Number(range[2]), Number(range[3]))) ?? [unit];
}

/** A number that stands alone in its section counts its units. */
function expandLoneNumber(block: UnitLine[]): UnitLine[] {
  const [only] = block;
  if (!only || block.length > 1 || !/^\d+$/.test(only.title)) return block;
  return expand(only, undefined, 1, Number(only.title)) ?? block;
}

export function parseUnitsText(text: string): UnitLine[] {
  let section = "";
  let block: UnitLine[] = [];
  const blocks = [block];
  for (const line of text.split("\n").map((raw) => raw.trim())) {
    if (isSectionLine(line)) {
      section = line.replace(/:$/, "").trim();
      block = [];
      blocks.push(block);
    } else if (line) {
      block.push(...unitsOfLine(line, section));
    }
  }
  return blocks.flatMap(expandLoneNumber);
}

/** The range that begins with `first`, at `start`, and how many units it stands for. */
function rangeFrom(units: readonly Unit[], start: number, first: Unit): { line: string; length: number } | undefined {
  const match = NUMBERED.exec(first.title);
  if (!match) return undefined;
  const label = match[1];
  const number = Number(match[2]);
  const continues = (offset: number) => {
    const unit = units[start + offset];
    return (
      unit?.title === numbered(label, number + offset) &&
      unit.section === first.section &&
      sameUnitHours(unit.hours, first.hours)
    );
  };
  let length = 1;
  // A longer range would be read back as one unit.
  while (length < EXPANDED_UNITS.max && continues(length)) length++;
  return length < SHORTEST_WRITTEN_RANGE
    ? undefined
    : { line: numbered(label, `${number}-${number + length - 1}`), length };
}

/** The text that fills the editor. Hours are not written. */
export function writeUnitsText(units: readonly Unit[]): string {
  const lines: string[] = [];
  let section: string | undefined;
  let index = 0;
  for (let unit = units[0]; unit; unit = units[index]) {
    if (unit.section && unit.section !== section) {
      section = unit.section;
      lines.push(`${section}:`);
    }
    const range = rangeFrom(units, index, unit);
    lines.push(range?.line ?? unit.title);
    index += range?.length ?? 1;
  }
  return lines.join("\n");
}

/**
 * Lines without a time share what the others leave of `total`. The answer's hours are `total`, unless every line has a
 * time: then they are the sum, and at least five minutes.
 */
export function fillUnitHours(lines: readonly UnitLine[], total: number): { lines: TimedUnitLine[]; hours: number } {
  const given = lines.reduce((sum, line) => sum + (line.hours ?? 0), 0);
  const untimed = lines.filter((line) => line.hours === undefined).length;
  const share = total > given ? (total - given) / untimed : SPARE_UNIT_HOURS;
  return {
    lines: lines.map((line) => ({ ...line, hours: line.hours ?? share })),
    hours: lines.length > 0 && untimed === 0 ? Math.max(MIN_HOURS, given) : total,
  };
}

/** Fresh units, none of them done, and the hours that the card should have with them. */
export function unitsFromText(card: Card, lines: readonly UnitLine[]): { units: Unit[]; hours: number } {
  const filled = fillUnitHours(lines, card.hours);
  const units = filled.lines.map(({ title, hours, section }, index) => ({
    id: `${card.id}-u${index + 1}-${newId()}`,
    title,
    hours,
    done: false,
    ...(section ? { section } : {}),
  }));
  return { units, hours: filled.hours };
}

/** "12 units in 3 sections · 30m each · 6h total" */
export function unitsTextSummary(text: string, cardHours: number): string {
  const typed = parseUnitsText(text);
  const { lines, hours } = fillUnitHours(typed, cardHours);
  const [first] = lines;
  if (!first) return "";
  const sections = new Set(lines.flatMap((line) => line.section ?? [])).size;
  return dotted([
    counted(lines.length, "unit") + (sections > 1 ? ` in ${sections} sections` : ""),
    lines.length > 1 &&
      lines.every((line) => sameUnitHours(line.hours, first.hours)) &&
      `${shortTime(first.hours)} each`,
    typed.every((line) => line.hours !== undefined) && `${shortTime(hours)} total`,
  ]);
}
