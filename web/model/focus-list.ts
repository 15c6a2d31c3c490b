/** The rules of the Focus list. A call that changes nothing returns the list it was given. */
import { clamp } from "./geometry";

export type FocusAddition =
  { kind: "unchanged" } | { kind: "full"; wanted: string[]; room: number } | { kind: "added"; after: string[] };

/** Either all of the new ids fit, or none is added. */
export function focusAdd(list: readonly string[], ids: Iterable<string>, limit: number): FocusAddition {
  const wanted = [...new Set(ids)].filter((id) => !list.includes(id));
  if (wanted.length === 0) return { kind: "unchanged" };
  const room = Math.max(0, limit - list.length);
  return wanted.length > room ? { kind: "full", wanted, room } : { kind: "added", after: [...list, ...wanted] };
}

export function focusReplace<List extends readonly string[]>(
  list: List,
  oldId: string,
  newId: string,
): List | string[] {
  const index = list.indexOf(oldId);
  return index < 0 || list.includes(newId) ? list : list.with(index, newId);
}

export function focusMove<List extends readonly string[]>(list: List, id: string, index: number): List | string[] {
  const from = list.indexOf(id);
  const to = clamp(Math.round(index), 0, list.length - 1);
  return from < 0 || from === to ? list : list.toSpliced(from, 1).toSpliced(to, 0, id);
}
