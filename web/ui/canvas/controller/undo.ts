import type { Card } from "../../../model/card";
import type { Rect } from "../../../model/geometry";
import { progressOf } from "../../../model/progress";
import type { CardChange, GroupTitleChange, HistoryEntry } from "../../../store/history";
import type { Board } from "./board";
import type { CardRoster } from "./card-roster";
import type { CardUpdates } from "./card-updates";
import type { FocusEdits } from "./focus-edits";
import type { Grouping } from "./grouping";
import type { InkEdits } from "./ink-edits";
import type { Steps } from "./steps";

export interface UndoParts {
  board: Board;
  steps: Steps;
  grouping: Grouping;
  roster: CardRoster;
  updates: CardUpdates;
  focus: FocusEdits;
  ink: InkEdits;
  /** Brings the rectangles that a step put back into view. */
  reveal(rects: Rect[]): void;
}

type Side = "before" | "after";

function changesOnly(entry: HistoryEntry | undefined, cardId: string): boolean {
  if (!entry || entry.groupTitles?.length || entry.now || entry.ink) return false;
  return entry.changes.length > 0 && entry.changes.every(({ id, before, after }) => id === cardId && before && after);
}

/** Takes the canvas back and forth through its recorded steps. */
export class Undo {
  constructor(private readonly parts: UndoParts) {}

  undo(): void {
    const { board, steps } = this.parts;
    const entry = steps.history.undo((id) => board.get(id));
    if (entry) this.apply(entry, "before");
  }

  redo(): void {
    const { board, steps } = this.parts;
    const entry = steps.history.redo((id) => board.get(id));
    if (entry) this.apply(entry, "after");
  }

  undoWithin(cardId: string): boolean {
    const allowed = changesOnly(this.parts.steps.history.last, cardId);
    if (allowed) this.undo();
    return allowed;
  }

  redoWithin(cardId: string): boolean {
    const allowed = changesOnly(this.parts.steps.history.next, cardId);
    if (allowed) this.redo();
    return allowed;
  }

  private apply(entry: HistoryEntry, side: Side): void {
    const { board, steps, grouping, focus, ink } = this.parts;
    grouping.abandonMove();
    steps.detachGroups();
    const homeless = steps.unrecorded(() => {
      const unplaced = (entry.groupTitles ?? []).filter((title) => !grouping.setTitle(title.id, title[side]));
      this.applyCards(entry.changes, side);
      if (entry.now) focus.replace(entry.now[side].filter((id) => board.has(id)));
      if (entry.ink) ink.replace(entry.ink[side]);
      return unplaced;
    });
    if (entry.groups) grouping.restore(entry.groups[side]);
    else grouping.refresh();
    if (side === "after") this.rehouse(homeless);
    // Where the cards were before the step is of no interest: a card taken away leaves nothing to show.
    this.parts.reveal(entry.changes.flatMap((change) => board.get(change.id)?.rect ?? []));
  }

  private applyCards(changes: readonly CardChange[], side: Side): void {
    const { board, roster, updates } = this.parts;
    const leaving = { trash: [] as Card[], archive: [] as Card[] };
    for (const change of changes) {
      const present = board.get(change.id);
      const target = change[side];
      const place = change.away ?? "trash";
      if (!target) {
        if (present) leaving[place].push(present);
        continue;
      }
      roster.putBack(target, place);
      // The line is dated now. With the old version's own date it would sort before the progress that it takes back.
      if (present && progressOf(present) !== progressOf(target)) updates.logProgress(target, new Date().toISOString());
    }
    roster.drop(leaving.trash, "trash");
    roster.drop(leaving.archive, "archive");
  }

  /** Gives the title of a group that no longer exists to the group that now holds its card. */
  private rehouse(titles: readonly GroupTitleChange[]): void {
    const { grouping } = this.parts;
    for (const { cardId, after } of titles) {
      const group = cardId === undefined ? undefined : grouping.liveGroupOf(cardId);
      if (group && !group.title) grouping.setTitle(group.id, after);
    }
  }
}
