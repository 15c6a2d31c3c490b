import { type Card, kindKey } from "../../../model/card";
import { UNTITLED_GROUP } from "../../../model/card-texts";
import { KindVocabulary, kindOrderWithNotes } from "../../../model/kinds";
import { hoursDone, hoursRemaining, isCardDone } from "../../../model/progress";
import type { Group } from "../../../model/scene";

export type IndexOrder = "groups" | "kind" | "title" | "date" | "time";

export interface IndexSection {
  /** Stays the same across redraws, so that a fold can be remembered by it. */
  key: string;
  /** Empty for a section without a head. */
  title: string;
  hours: number;
  doneHours: number;
  cards: Card[];
}

/** With more new titles than this, sorting afresh is quicker than inserting each. */
const MOST_INSERTIONS = 200;

const byBaseLetters = new Intl.Collator(undefined, { sensitivity: "base" });
const byLocale = new Intl.Collator();
const monthFormat = new Intl.DateTimeFormat("en-US", { month: "long", year: "numeric" });

const compareKeys = (a: string, b: string) => Number(a > b) - Number(a < b);

function compareTitles(a: Card, b: Card): number {
  return (a.title !== b.title && byBaseLetters.compare(a.title, b.title)) || compareKeys(a.id, b.id);
}

/** The cards in title order. Collating is slow, so the `previous` order is kept and only new titles are sorted in. */
export function sortByTitle(cards: ReadonlyMap<string, Card>, previous: readonly Card[] = []): Card[] {
  const kept: Card[] = [];
  for (const { id, title } of previous) {
    const card = cards.get(id);
    if (card?.title === title) kept.push(card);
  }
  if (kept.length === cards.size) return kept;
  if (cards.size - kept.length > MOST_INSERTIONS) return [...cards.values()].sort(compareTitles);
  const placed = new Set(kept);
  for (const card of cards.values()) if (!placed.has(card)) kept.splice(insertionIndex(kept, card), 0, card);
  return kept;
}

function insertionIndex(sorted: readonly Card[], card: Card): number {
  let [low, high] = [0, sorted.length];
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (compareTitles(sorted[middle] as Card, card) < 0) low = middle + 1;
    else high = middle;
  }
  return low;
}

/** `cards` are in title order. */
export function indexSections(order: IndexOrder, cards: Card[], groups: Iterable<Group>): IndexSection[] {
  if (cards.length === 0) return [];
  switch (order) {
    case "groups":
      return groupSections(cards, groups);
    case "kind":
      return kindSections(cards);
    case "title":
      return [section("title", "", cards)];
    case "date":
      return monthSections(cards);
    case "time": {
      const unfinished = cards
        .filter((card) => !isCardDone(card))
        .sort((a, b) => hoursRemaining(a) - hoursRemaining(b));
      return [section("time", "", [...unfinished, ...cards.filter(isCardDone)])];
    }
  }
}

function groupBy<Item, Key>(items: readonly Item[], keyOf: (item: Item) => Key): Map<Key, Item[]> {
  const groups = new Map<Key, Item[]>();
  for (const item of items) {
    const key = keyOf(item);
    const group = groups.get(key);
    if (group) group.push(item);
    else groups.set(key, [item]);
  }
  return groups;
}

function section(key: string, title: string, cards: Card[]): IndexSection {
  let hours = 0;
  let doneHours = 0;
  for (const card of cards) {
    hours += card.hours;
    doneHours += hoursDone(card);
  }
  return { key, title, hours, doneHours, cards };
}

function groupSections(cards: Card[], groups: Iterable<Group>): IndexSection[] {
  const groupOf = new Map<string, Group>();
  for (const group of groups) for (const id of group.cardIds) groupOf.set(id, group);
  const titled: IndexSection[] = [];
  const untitled: IndexSection[] = [];
  const ungrouped: IndexSection[] = [];
  for (const [group, members] of groupBy(cards, ({ id }) => groupOf.get(id))) {
    if (!group) ungrouped.push(section("ungrouped", "Ungrouped", members));
    else if (group.title) titled.push(section(group.id, group.title, members));
    else untitled.push(section(group.id, UNTITLED_GROUP, members));
  }
  titled.sort((a, b) => byLocale.compare(a.title, b.title) || compareKeys(a.key, b.key));
  untitled.sort((a, b) => b.hours - a.hours || compareKeys(a.key, b.key));
  return [...titled, ...untitled, ...ungrouped];
}

function kindSections(cards: Card[]): IndexSection[] {
  const byKind = groupBy(cards, kindKey);
  return kindOrderWithNotes.flatMap((kind) => {
    const members = byKind.get(kind);
    return members ? [section(kind, KindVocabulary[kind].plural, members)] : [];
  });
}

/** A creation time that cannot be read counts as the earliest there is. */
export function createdDate(card: Card): Date {
  return new Date(Date.parse(card.createdAt) || 0);
}

function monthSections(cards: Card[]): IndexSection[] {
  const dated = cards
    .map((card) => ({ card, date: createdDate(card) }))
    .sort((a, b) => b.date.getTime() - a.date.getTime() || compareKeys(b.card.id, a.card.id));
  const months = groupBy(dated, ({ date }) => `date-${date.getFullYear()}-${date.getMonth() + 1}`);
  return [...months].map(([key, members]) =>
    section(
      key,
      monthFormat.format(members[0]?.date),
      members.map(({ card }) => card),
    ),
  );
}
