import type { Card } from "../../../model/card";
import { repathCard } from "../../../model/card-paths";
import type { Point } from "../../../model/geometry";
import { hoursDone, isCardDone, progressOf } from "../../../model/progress";
import type { StepAction } from "../../../store/step-label";
import { stepLabel } from "../../../store/step-label";
import type { Board } from "./board";
import type { CanvasEvents } from "./canvas-events";
import type { CardMotion } from "./card-motion";
import type { FocusEdits } from "./focus-edits";
import type { Grouping } from "./grouping";
import type { Steps } from "./steps";

export interface CardPosition extends Point {
  id: string;
}

export interface CardUpdateParts {
  board: Board;
  steps: Steps;
  grouping: Grouping;
  focus: FocusEdits;
  motion: CardMotion;
  events: Pick<CanvasEvents, "cardChange" | "progress">;
}

/** Stores changed cards: announces each, records its step and lets the groups follow. */
export class CardUpdates {
  constructor(private readonly parts: CardUpdateParts) {}

  /** Without an action no step is recorded. Answers the card as stored. */
  update(card: Card, action?: StepAction, key?: string): Card {
    const stored = this.store(card, action, key);
    this.parts.grouping.refresh();
    return stored;
  }

  /** Does nothing when the card is not on the canvas, or when `change` answers the card that it was given. */
  edit(id: string, change: (card: Card) => Card, action?: StepAction, key?: string): Card | undefined {
    const card = this.parts.board.get(id);
    const changed = card && change(card);
    return changed && changed !== card ? this.update(changed, action, key) : undefined;
  }

  /** Stores the card at once; only the drawing of its rectangle takes `durationMs`. */
  animateTo(card: Card, durationMs: number, action?: StepAction): void {
    const { board, motion, grouping } = this.parts;
    const before = board.get(card.id);
    if (!before) return;
    motion.startTween(before, card.rect, durationMs);
    this.store(card, action);
    // Callers rearrange several cards in one go. Grouping waits for the last, or it would tear their group apart.
    queueMicrotask(() => grouping.refresh());
  }

  move(positions: readonly CardPosition[]): void {
    const { board, steps, grouping, events } = this.parts;
    const updatedAt = new Date().toISOString();
    const changes = positions.flatMap(({ id, x, y }) => {
      const before = board.get(id);
      if (!before || (before.rect.x === x && before.rect.y === y)) return [];
      return { id, before, after: { ...before, rect: { ...before.rect, x, y }, updatedAt } };
    });
    if (changes.length === 0) return;
    const moved = changes.map(({ after }) => after);
    for (const card of moved) {
      board.put(card);
      events.cardChange.emit(card);
    }
    steps.record({ label: stepLabel("move", moved), changes, key: `move:${moved.map(({ id }) => id).join(",")}` });
    grouping.refresh();
  }

  /** Follows a file that has moved, in the card and in every version of it that undo can bring back. */
  repath(id: string, from: string, to: string): void {
    const rewrite = (card: Card) => repathCard(card, from, to);
    this.parts.steps.history.amend(id, rewrite);
    this.edit(id, rewrite);
  }

  logProgress(card: Card, at = card.updatedAt): void {
    const { id: cardId, title, type } = card;
    this.parts.events.progress.emit({ at, cardId, fill: progressOf(card), doneHours: hoursDone(card), title, type });
  }

  private store(card: Card, action?: StepAction, key?: string): Card {
    const { board, steps, focus, motion, events } = this.parts;
    const before = board.get(card.id);
    const after = { ...card, updatedAt: new Date().toISOString() };
    board.put(after);
    events.cardChange.emit(after);
    // A card that is done leaves Focus, and the step takes that along, or undoing it would leave the card outside.
    const now = isCardDone(after) && focus.ids.includes(card.id) ? focusWithout(focus.ids, card.id) : undefined;
    if (action && before)
      steps.record({
        label: stepLabel(action, [after]),
        changes: [{ id: card.id, before, after }],
        key,
        ...(now && { now }),
      });
    motion.noteDoneChange(before, after);
    if (now) focus.replace(now.after);
    return after;
  }
}

function focusWithout(ids: readonly string[], cardId: string): { before: string[]; after: string[] } {
  return { before: [...ids], after: ids.filter((id) => id !== cardId) };
}
