/** Readers for the members of a JSON answer. A member of the wrong type counts as absent. */

import { isFiniteNumber, isRecord } from "../../model/checks";
import { oneLine } from "../facts";

export type Answer = Record<string, unknown>;

export function record(value: unknown): Answer {
  return isRecord(value) ? value : {};
}

export function records(value: unknown): Answer[] {
  return Array.isArray(value) ? value.filter(isRecord) : [];
}

export function lines(value: unknown): string[] {
  return Array.isArray(value) ? value.flatMap((entry) => oneLine(entry) ?? []) : [];
}

export function prose(value: unknown): string | undefined {
  return typeof value === "string" ? value.trim() : undefined;
}

export function positive(value: unknown): number | undefined {
  return isFiniteNumber(value) && value > 0 ? value : undefined;
}
