/** Between a document's pages or table of contents and a card's share and units. */
import type { EstimateBasis } from "./card";
import { clampShare, SHARE_SLACK } from "./progress";
import type { ResultUnit } from "./resolution";

const SMALLEST_UNIT = { words: 40, pages: 1 };

export interface ContentsEntry {
  title: string;
  /** In words, pages or seconds from the beginning. */
  start: number;
  section?: string;
}

/** Which of `count` equal pages or chapters, from 1, a share lies in. */
export function currentUnitNumber(share: number, count: number): number {
  return count <= 0 ? 1 : Math.min(count, Math.floor(clampShare(share) * count + SHARE_SLACK) + 1);
}

/** The share at which a page or chapter, counted from 1, begins. */
export function unitStartShare(number: number, count: number, atEnd = false): number {
  if (count <= 0) return 0;
  return atEnd ? 1 : clampShare((number - 1) / count);
}

function isWorthAUnit(basis: EstimateBasis): boolean {
  return basis.measure === "duration" ? basis.seconds > 0 : basis.count >= SMALLEST_UNIT[basis.measure];
}

/** A stretch that is too small, such as a title page, joins the unit after it. */
export function unitsFromContents(
  entries: readonly ContentsEntry[],
  total: number,
  measure: (from: number, to: number) => EstimateBasis | undefined,
): ResultUnit[] {
  const ordered = entries
    .filter(({ start }) => Number.isFinite(start) && start >= 0 && start < total)
    .sort((a, b) => a.start - b.start)
    .filter((entry, index, all) => entry.start !== all[index - 1]?.start);
  const units: ResultUnit[] = [];
  let carried: number | undefined;
  for (const [index, { title, start, section }] of ordered.entries()) {
    carried ??= start;
    const basis = measure(carried, ordered[index + 1]?.start ?? total);
    if (!basis || !isWorthAUnit(basis)) continue;
    units.push({ title: title.trim() || `Unit ${units.length + 1}`, basis, ...(section ? { section } : {}) });
    carried = undefined;
  }
  return units;
}
