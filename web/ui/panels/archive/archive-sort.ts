import { kindLabel } from "../../../model/kinds";
import { progressOf } from "../../../model/progress";
import type { ArchivedCard } from "../../../store/loaders";

export interface ArchiveColumn {
  header: string;
  numeric?: boolean;
  /** Whether the first click on the header sorts from the largest down. */
  startsDescending?: boolean;
  value(entry: ArchivedCard): string | number;
}

export const archiveColumns = {
  title: { header: "Title", value: ({ card }) => card.title.toLowerCase() },
  kind: { header: "Kind", value: ({ card }) => kindLabel(card) },
  hours: { header: "Hours", numeric: true, startsDescending: true, value: ({ card }) => card.hours },
  progress: { header: "Progress", numeric: true, startsDescending: true, value: ({ card }) => progressOf(card) },
  group: { header: "Group", value: ({ group }) => group?.toLowerCase() ?? "" },
  date: { header: "Archived", startsDescending: true, value: ({ archivedAt }) => archivedAt },
} satisfies Record<string, ArchiveColumn>;

export interface ArchiveSort {
  column: ArchiveColumn;
  descending: boolean;
}

export const newestFirst: ArchiveSort = { column: archiveColumns.date, descending: true };

/** The sort after a click on a column's header. */
export function sortAfterClick(sort: ArchiveSort, column: ArchiveColumn): ArchiveSort {
  return { column, descending: column === sort.column ? !sort.descending : column.startsDescending === true };
}

const collator = new Intl.Collator();

function compareValues(a: string | number, b: string | number): number {
  return typeof a === "number" && typeof b === "number" ? a - b : collator.compare(String(a), String(b));
}

/** Equal values stand in the order in which they were archived, whichever the direction. */
export function sortEntries(entries: readonly ArchivedCard[], { column, descending }: ArchiveSort): ArchivedCard[] {
  const direction = descending ? -1 : 1;
  return entries
    .map((entry) => ({ entry, value: column.value(entry) }))
    .sort(
      (a, b) => direction * compareValues(a.value, b.value) || compareValues(a.entry.archivedAt, b.entry.archivedAt),
    )
    .map(({ entry }) => entry);
}
