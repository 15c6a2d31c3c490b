import type { Card } from "../../../model/card";
import type { Ink } from "../../../model/ink";
import type { CardRemoval } from "../../../store/loaders";
import { stepLabel } from "../../../store/step-label";
import type { Board } from "./board";
import type { CanvasEvents } from "./canvas-events";
import type { CardSelection } from "./card-selection";
import type { FocusEdits } from "./focus-edits";
import type { Grouping } from "./grouping";
import type { InkEdits } from "./ink-edits";
import type { Steps } from "./steps";

export interface RosterParts {
  board: Board;
  steps: Steps;
  grouping: Grouping;
  selection: CardSelection;
  focus: FocusEdits;
  ink: InkEdits;
  events: Pick<CanvasEvents, "cardChange" | "cardRemove" | "cardRestore" | "cardPurge">;
}

type Destination = CardRemoval["to"];

/** Cards coming onto the canvas and leaving it. */
export class CardRoster {
  constructor(private readonly parts: RosterParts) {}

  add(cards: readonly Card[], ink?: Ink): void {
    const { board, steps, grouping, selection, events } = this.parts;
    const last = cards.at(-1);
    if (!last) return;
    const inkChange = ink && { before: board.scene.ink, after: ink };
    if (ink) this.parts.ink.replace(ink);
    for (const card of cards) {
      board.put(card);
      events.cardChange.emit(card);
    }
    selection.currentId = last.id;
    const changes = cards.map((after) => ({ id: after.id, after }));
    steps.record({ label: stepLabel("add", cards), changes, ink: inkChange });
    grouping.refresh();
  }

  /** Takes back a card that the last step added, leaving no trace of either. */
  retractAdded(id: string): boolean {
    const { board, steps, grouping, events } = this.parts;
    const step = steps.soleAddition(id);
    if (!step) return false;
    steps.history.dropLast();
    this.drop(board.pick([id]), "trash");
    events.cardPurge.emit(id);
    if (step.groups) grouping.restore(step.groups.before);
    else grouping.refresh();
    return true;
  }

  /** Gives the step that added a still unnamed card the name that the card ended up with. */
  nameAdded(id: string, title: string): void {
    const step = this.parts.steps.soleAddition(id);
    if (step) step.label = stepLabel("add", [{ title }]);
  }

  take(ids: Iterable<string>, to: Destination): void {
    const { board, steps, grouping, focus } = this.parts;
    const cards = board.pick(ids);
    if (cards.length === 0) return;
    const focusBefore = [...focus.ids];
    this.drop(cards, to);
    const away = to === "archive" ? to : undefined;
    steps.record({
      label: stepLabel(away ?? "delete", cards),
      changes: cards.map((before) => ({ id: before.id, before, away })),
      now: focus.ids.length < focusBefore.length ? { before: focusBefore, after: [...focus.ids] } : undefined,
    });
    grouping.refresh();
  }

  restoreArchived(card: Card): void {
    const { board, steps, grouping } = this.parts;
    if (board.has(card.id)) return;
    this.putBack(card, "archive");
    steps.record({ label: stepLabel("restore", [card]), changes: [{ id: card.id, after: card, away: "archive" }] });
    grouping.refresh();
  }

  /** Stores a card exactly as it once was. Recording and grouping are the caller's. */
  putBack(card: Card, from: Destination): void {
    const { board, events } = this.parts;
    const wasAway = !board.has(card.id);
    board.put(card);
    if (wasAway) events.cardRestore.emit(card, from);
    events.cardChange.emit(card);
  }

  /** Takes cards off the canvas. Recording and grouping are the caller's. */
  drop(cards: readonly Card[], to: Destination): void {
    const { board, selection, focus, events } = this.parts;
    const removals = cards.map((card) => ({ card, removal: this.removalOf(card, to) }));
    const focusCount = focus.ids.length;
    board.remove(cards.map(({ id }) => id));
    selection.prune();
    if (focus.ids.length < focusCount) focus.replace(focus.ids);
    for (const { card, removal } of removals) events.cardRemove.emit(card, removal);
  }

  private removalOf(card: Card, to: Destination): CardRemoval {
    if (to === "trash") return { to };
    const group = this.parts.grouping.liveGroupOf(card.id)?.title;
    return group ? { to, group } : { to };
  }
}
