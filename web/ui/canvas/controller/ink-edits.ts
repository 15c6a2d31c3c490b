import type { Ink } from "../../../model/ink";
import { dropArrowsOfCard } from "../../../model/ink";
import type { Board } from "./board";
import type { CanvasEvents } from "./canvas-events";
import type { Steps } from "./steps";

/** The labels and arrows of the open canvas. */
export class InkEdits {
  constructor(
    private readonly board: Board,
    private readonly steps: Steps,
    private readonly changes: CanvasEvents["inkChange"],
    private readonly invalidate: () => void,
  ) {}

  edit(ink: Ink, label: string, key?: string): void {
    const before = this.board.scene.ink;
    if (ink === before) return;
    this.replace(ink);
    this.steps.record({ label, key, changes: [], ink: { before, after: ink } });
  }

  /** Saved, but not recorded. */
  replace(ink: Ink): void {
    this.load(ink);
    this.changes.emit(ink);
  }

  /** Neither saved nor recorded. */
  load(ink: Ink): void {
    this.board.scene.ink = ink;
    this.invalidate();
  }

  dropArrowsOf(cardId: string): void {
    const ink = dropArrowsOfCard(this.board.scene.ink, cardId);
    if (ink !== this.board.scene.ink) this.replace(ink);
  }
}
