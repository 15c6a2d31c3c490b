import { attachmentPaths } from "../model/attachments";
import type { Card } from "../model/card";
import type { GroupMemory } from "../model/grouping";
import type { Ink } from "../model/ink";

const MAX_STEPS = 200;
const MERGE_WITHIN_MS = 1000;

export interface BeforeAfter<T> {
  before: T;
  after: T;
}

export interface CardChange {
  id: string;
  /** Absent when the step added the card. */
  before?: Card;
  /** Absent when the step removed the card. */
  after?: Card;
  away?: "archive";
}

export interface GroupTitleChange extends BeforeAfter<string> {
  id: string;
  /** For a group that the step made: one of its cards. */
  cardId?: string;
}

/** One undoable step. */
export interface HistoryEntry {
  label: string;
  /** Steps with the same key merge while they follow one another closely. */
  key?: string;
  /** Milliseconds on the page's monotonic clock. */
  at: number;
  changes: CardChange[];
  now?: BeforeAfter<string[]>;
  ink?: BeforeAfter<Ink>;
  groupTitles?: GroupTitleChange[];
  groups?: BeforeAfter<GroupMemory>;
}

type CurrentCard = (id: string) => Card | undefined;

function continues(last: HistoryEntry, entry: HistoryEntry): boolean {
  return (
    entry.key !== undefined &&
    entry.key === last.key &&
    entry.at - last.at <= MERGE_WITHIN_MS &&
    entry.changes.length === last.changes.length &&
    entry.changes.every((change, index) => change.id === last.changes[index]?.id)
  );
}

function mergeInto(last: HistoryEntry, entry: HistoryEntry): void {
  last.changes = last.changes.map((change, index) => ({ ...change, after: entry.changes[index]?.after }));
  if (entry.now) last.now = { before: (last.now ?? entry.now).before, after: entry.now.after };
  if (entry.ink) last.ink = { before: (last.ink ?? entry.ink).before, after: entry.ink.after };
  last.at = entry.at;
}

function versionPaths(change: CardChange): string[] {
  return [change.before, change.after].flatMap((card) => (card ? attachmentPaths(card) : []));
}

/** The undo steps of one canvas, in memory only. */
export class History {
  private past: HistoryEntry[] = [];
  private future: HistoryEntry[] = [];
  private coalescing = true;

  get canUndo(): boolean {
    return this.past.length > 0;
  }

  get canRedo(): boolean {
    return this.future.length > 0;
  }

  get last(): HistoryEntry | undefined {
    return this.past.at(-1);
  }

  get next(): HistoryEntry | undefined {
    return this.future.at(-1);
  }

  get undoLabel(): string | undefined {
    return this.last?.label;
  }

  get redoLabel(): string | undefined {
    return this.next?.label;
  }

  /** Answers the entries that left the history, so that the caller can purge what only they could bring back. */
  push(entry: HistoryEntry): HistoryEntry[] {
    const discarded = this.future.splice(0);
    const { last } = this;
    if (this.coalescing && last && continues(last, entry)) {
      mergeInto(last, entry);
      return discarded;
    }
    this.coalescing = true;
    this.past.push(entry);
    return [...discarded, ...this.past.splice(0, Math.max(0, this.past.length - MAX_STEPS))];
  }

  dropLast(): void {
    this.past.pop();
    this.coalescing = false;
  }

  endGesture(): void {
    this.coalescing = false;
  }

  /** The entry's far side is taken from the canvas, so that a redo returns to exactly the state that this undo left. */
  undo(currentCard: CurrentCard): HistoryEntry | undefined {
    return this.step(this.past, this.future, "after", currentCard);
  }

  redo(currentCard: CurrentCard): HistoryEntry | undefined {
    return this.step(this.future, this.past, "before", currentCard);
  }

  references(cardId: string): boolean {
    return this.changes().some((change) => change.id === cardId);
  }

  /** The ids of all cards that some step changes. */
  referencedIds(): Set<string> {
    return new Set(this.changes().map((change) => change.id));
  }

  namesAttachment(path: string): boolean {
    return this.changes().some((change) => versionPaths(change).includes(path));
  }

  /** Rewrites every stored version of a card, so that no undo brings back a path that is gone. */
  amend(cardId: string, rewrite: (card: Card) => Card): void {
    for (const change of this.changes()) {
      if (change.id !== cardId) continue;
      change.before &&= rewrite(change.before);
      change.after &&= rewrite(change.after);
    }
  }

  forget(cardId: string): void {
    const keepsMeaning = (entry: HistoryEntry) => {
      entry.changes = entry.changes.filter((change) => change.id !== cardId);
      return entry.changes.length > 0 || entry.groupTitles?.length || entry.now || entry.ink;
    };
    this.past = this.past.filter(keepsMeaning);
    this.future = this.future.filter(keepsMeaning);
  }

  private step(from: HistoryEntry[], to: HistoryEntry[], farSide: "before" | "after", currentCard: CurrentCard) {
    const entry = from.pop();
    if (!entry) return undefined;
    entry.changes = entry.changes.map((change) => ({ ...change, [farSide]: currentCard(change.id) }));
    to.push(entry);
    this.coalescing = false;
    return entry;
  }

  private changes(): CardChange[] {
    return [...this.past, ...this.future].flatMap((entry) => entry.changes);
  }
}

/** The cards of the dropped entries that are off the canvas and that no remaining step can bring back. */
export function purgeableCards(
  dropped: HistoryEntry[],
  history: History,
  isInScene: (id: string) => boolean,
): string[] {
  const away = new Set(dropped.flatMap((entry) => entry.changes.map(({ id }) => id)).filter((id) => !isInScene(id)));
  if (away.size === 0) return [];
  const referenced = history.referencedIds();
  return [...away].filter((id) => !referenced.has(id));
}

/** The attachment files that only the dropped entries still named. */
export function purgeableAttachments(dropped: HistoryEntry[], history: History, sceneCard: CurrentCard): string[] {
  const removed = dropped
    .flatMap((entry) => entry.changes)
    .flatMap((change) => {
      const card = sceneCard(change.id);
      return card ? versionPaths(change).filter((path) => !attachmentPaths(card).includes(path)) : [];
    });
  return [...new Set(removed)].filter((path) => !history.namesAttachment(path));
}
