import type { Card } from "../../../model/card";
import { progressOf, toggleUnitDone, withDone, withProgress } from "../../../model/progress";
import { isMediaCard, trackerMode } from "../../../model/tracker-mode";
import type { StepAction } from "../../../store/step-label";
import { stepLabel } from "../../../store/step-label";
import { markFeature, markTracker } from "../../../update/usage-marks";
import type { Board } from "./board";
import type { CardUpdates } from "./card-updates";
import type { Steps } from "./steps";

/** The edits that change how far a card is done. Each writes a line of the progress log. */
export class ProgressEdits {
  /** The card that is being played, its progress when play began, and Focus then (a card played to its end leaves it). */
  private playback: { card: Card; now: string[] } | undefined;

  constructor(
    private readonly board: Board,
    private readonly updates: CardUpdates,
    private readonly steps: Steps,
  ) {}

  toggleUnit(id: string, unitId: string): void {
    if (this.logged(id, (card) => toggleUnitDone(card, unitId), "progress")) markTracker("units");
  }

  setProgress(id: string, share: number): void {
    if (this.logged(id, (card) => withProgress(card, share), "progress", `progress:${id}`)) markTracker("position");
  }

  setDone(id: string, done: boolean): void {
    if (this.logged(id, (card) => withDone(card, done), done ? "finish" : "reopen") && done) markTracker("done");
  }

  setPositionTracking(id: string, on: boolean): void {
    const tracked = (card: Card): Card =>
      (trackerMode(card) === "position") === on ? card : { ...card, tracker: on ? "position" : "done" };
    this.updates.edit(id, tracked, on ? "add-slider" : "remove-slider");
  }

  /** Records nothing: one stretch of listening or watching becomes one step, at `endPlayback`. */
  setPlaybackPosition(id: string, share: number): void {
    const card = this.board.get(id);
    if (!card) return;
    if (this.playback?.card.id !== id) this.playback = { card, now: [...this.board.scene.now] };
    if (isMediaCard(card)) markFeature("played-media");
    markTracker("position");
    this.logged(id, () => withProgress(card, share));
  }

  endPlayback(id: string): void {
    if (this.playback?.card.id !== id) return;
    const { card: before, now } = this.playback;
    this.playback = undefined;
    const after = this.board.get(id);
    if (!after || progressOf(after) === progressOf(before)) return;
    // Only the progress goes back: a note or a file that the card gained meanwhile must outlast the undo.
    const wasDone = new Map(before.units?.map((unit) => [unit.id, unit.done]));
    const units = after.units?.map((unit) => ({ ...unit, done: wasDone.get(unit.id) ?? unit.done }));
    const rewound = { ...after, progress: before.progress, ...(units && { units }) };
    const nowAfter = this.board.scene.now;
    const leftFocus = nowAfter.length !== now.length && { now: { before: now, after: [...nowAfter] } };
    this.steps.record({
      label: stepLabel("progress", [after]),
      changes: [{ id, before: rewound, after }],
      ...leftFocus,
    });
  }

  forgetCard(id: string): void {
    if (this.playback?.card.id === id) this.playback = undefined;
  }

  private logged(id: string, change: (card: Card) => Card, action?: StepAction, key?: string): boolean {
    const stored = this.updates.edit(id, change, action, key);
    if (stored) this.updates.logProgress(stored);
    return stored !== undefined;
  }
}
