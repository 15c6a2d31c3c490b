import type { Card } from "../../../model/card";
import { easeInOutCubic } from "../../../model/fly-path";
import type { Rect } from "../../../model/geometry";
import { lerp } from "../../../model/geometry";
import { isCardDone } from "../../../model/progress";
import type { DoneMarkMotion } from "../paint/done-mark";
import { doneMarkDurationMs, doneMarkMotion } from "../paint/done-mark";
import type { Board } from "./board";
import { LiftMotion } from "./lift-motion";

const LIFT_MS = 150;

interface Tween {
  from: Rect;
  to: Rect;
  /** Where the last frame drew the card. */
  shown: Rect;
  startedMs: number;
  durationMs: number;
}

function between(from: Rect, to: Rect, t: number): Rect {
  return { x: lerp(from.x, to.x, t), y: lerp(from.y, to.y, t), w: lerp(from.w, to.w, t), h: lerp(from.h, to.h, t) };
}

/**
 * The animations of cards. They change only what is drawn: the scene holds each card's final state from the start, so
 * saving and undo never depend on a frame being painted.
 */
export class CardMotion {
  readonly lifts = new LiftMotion();
  private readonly tweens = new Map<string, Tween>();
  private readonly finishedAtMs = new Map<string, number>();
  private readonly reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");

  constructor(
    private readonly board: Board,
    private readonly invalidate: () => void,
  ) {}

  get isReduced(): boolean {
    return this.reducedMotion.matches;
  }

  shownRect(card: Card): Rect {
    const tween = this.tweens.get(card.id);
    return tween?.to === card.rect ? tween.shown : card.rect;
  }

  /** The tween lasts only while the card's rectangle is `to`: any later move or resize ends it. */
  startTween(card: Card, to: Rect, durationMs: number): void {
    const from = this.shownRect(card);
    this.tweens.set(card.id, { from, to, shown: from, startedMs: performance.now(), durationMs });
  }

  /** The cards that are on their way, each with the rectangle to draw at `timeMs`. */
  advanceTweens(timeMs: number): Card[] {
    const travelling: Card[] = [];
    if (this.tweens.size > 0) this.board.revision++;
    for (const [id, tween] of this.tweens) {
      const card = this.board.get(id);
      const elapsedMs = Math.max(0, timeMs - tween.startedMs);
      if (card?.rect !== tween.to || elapsedMs >= tween.durationMs) {
        this.tweens.delete(id);
        continue;
      }
      tween.shown = between(tween.from, tween.to, easeInOutCubic(elapsedMs / tween.durationMs));
      travelling.push({ ...card, rect: tween.shown });
    }
    if (travelling.length > 0) this.invalidate();
    return travelling;
  }

  advanceLifts(held: ReadonlySet<string>, timeMs: number): void {
    this.lifts.aim(held, timeMs, this.isReduced ? 0 : LIFT_MS);
    if (this.lifts.settle(timeMs)) this.invalidate();
  }

  noteDoneChange(before: Card | undefined, after: Card): void {
    if (!isCardDone(after)) this.finishedAtMs.delete(after.id);
    else if (before && !isCardDone(before) && !this.isReduced) this.finishedAtMs.set(after.id, performance.now());
  }

  advanceDoneMarks(timeMs: number): Map<string, DoneMarkMotion> {
    const marks = new Map<string, DoneMarkMotion>();
    for (const [id, startedMs] of this.finishedAtMs) {
      if (timeMs - startedMs >= doneMarkDurationMs) this.finishedAtMs.delete(id);
      else marks.set(id, doneMarkMotion(timeMs - startedMs));
    }
    if (marks.size > 0) this.invalidate();
    return marks;
  }

  clear(): void {
    this.tweens.clear();
    this.lifts.clear();
  }
}
