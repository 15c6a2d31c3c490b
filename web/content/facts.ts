import type { EstimateBasis } from "../model/card";
import { type Facts, type ResolutionResult, UnsizedError } from "../model/resolution";

function isEmpty(value: unknown): boolean {
  if (typeof value === "object" && value !== null) return Object.keys(value).length === 0;
  return value === undefined || value === "";
}

/** The record without its members that are absent, an empty text, an empty list or an empty record. */
export function withoutEmpty<Shape extends object>(record: Shape): Shape {
  return Object.fromEntries(Object.entries(record).filter(([, value]) => !isEmpty(value))) as Shape;
}

/** The facts as a result; without a measure, an `UnsizedError` that still carries them. */
export function measured(facts: Facts, basis: EstimateBasis | undefined, unsizedReason: string): ResolutionResult {
  if (!basis) throw new UnsizedError(unsizedReason, withoutEmpty(facts));
  return withoutEmpty({ ...facts, basis });
}

export function wordsBasis(count: number): EstimateBasis | undefined {
  return count > 0 ? { measure: "words", count } : undefined;
}

export function pagesBasis(count: number | undefined): EstimateBasis | undefined {
  return count && count > 0 ? { measure: "pages", count } : undefined;
}

export function durationBasis(seconds: number | undefined): EstimateBasis | undefined {
  return seconds && seconds > 0 && Number.isFinite(seconds) ? { measure: "duration", seconds } : undefined;
}

const LONGEST_LINE = 300;

/** A title or name from outside as one line of bounded length; nothing when it is blank or no text. */
export function oneLine(value: unknown): string | undefined {
  if (typeof value !== "string") return undefined;
  const line = value.replace(/[\s\p{Cc}]+/gu, " ").trim();
  return line.slice(0, LONGEST_LINE).toWellFormed() || undefined;
}
