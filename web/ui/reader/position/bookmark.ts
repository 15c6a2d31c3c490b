import type { Card } from "../../../model/card";
import { mediaPath } from "../../../model/card-open";
import { Listeners } from "../../../model/listeners";
import { isCardDone, progressOf } from "../../../model/progress";

/** How the user came to a place: by reading on, or by a jump from which reading may go on. */
export type Arrival = "read" | "jump";

/** Every report is a line of the progress log, so they are spaced. */
const REPORT_MS = { reading: 2000, playing: 10_000 };

export interface BookmarkHost {
  setPlaybackPosition(cardId: string, share: number): void;
  endPlayback(cardId: string): void;
}

/**
 * The user's place in a card, which is also its progress. A card that was already finished opens at its beginning and
 * stays finished however it is leafed through.
 */
export class Bookmark {
  /** The progress was set from outside, by the tracker or an undo: the view goes there. */
  readonly jumps = new Listeners<[share: number]>();
  private readonly cardId: string;
  private readonly reportMs: number;
  private place: number;
  private progress: number;
  private finished: boolean;
  private timer: ReturnType<typeof setTimeout> | undefined;

  constructor(
    private readonly host: BookmarkHost,
    card: Card,
  ) {
    this.cardId = card.id;
    this.reportMs = mediaPath(card) ? REPORT_MS.playing : REPORT_MS.reading;
    this.progress = progressOf(card);
    this.finished = isCardDone(card);
    this.place = this.finished ? 0 : this.progress;
  }

  get share(): number {
    return this.place;
  }

  /** For the user's own reading only, never for a view that is finding its place. */
  move(share: number): void {
    this.place = share;
    if (!this.finished) this.timer ??= setTimeout(() => this.report(), this.reportMs);
  }

  /**
   * For a jump by the contents, a page number or a link: the place moves, but the progress waits until the user reads
   * on from there, so that a look at the index is not taken for having read the book.
   */
  jump(share: number): void {
    this.report();
    this.place = share;
  }

  arrive(share: number, how: Arrival): void {
    if (how === "read") this.move(share);
    else this.jump(share);
  }

  /** Hands over a move that is still waiting. */
  report(): void {
    if (!this.stopWaiting() || this.place === this.progress) return;
    this.progress = this.place;
    this.host.setPlaybackPosition(this.cardId, this.place);
  }

  /** Ends a stretch of reading or playing, which becomes one undo step. */
  settle(): void {
    this.report();
    this.host.endPlayback(this.cardId);
  }

  cardChanged(card: Card): void {
    if (progressOf(card) === this.progress) return;
    this.stopWaiting();
    this.progress = progressOf(card);
    this.finished = isCardDone(card);
    if (this.finished) return;
    this.place = this.progress;
    this.jumps.emit(this.place);
  }

  private stopWaiting(): boolean {
    const waited = this.timer !== undefined;
    clearTimeout(this.timer);
    this.timer = undefined;
    return waited;
  }
}
