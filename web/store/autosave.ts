import { attachmentPaths } from "../model/attachments";
import { type Camera, sameCamera } from "../model/camera";
import type { Card } from "../model/card";
import { cardPaths } from "../model/card-paths";
import type { Ink } from "../model/ink";
import type { ProgressEvent } from "../model/progress-event";
import type { CanvasMeta, Group } from "../model/scene";
import type { DataStore } from "./data-store";
import { Debouncer } from "./debouncer";
import { KeyedQueue, PendingWork } from "./pending-work";

const RECORD_DELAY_MS = 400;
const CAMERA_DELAY_MS = 1000;

type TextJob = { kind: "content"; card: Card; text: string } | { kind: "note"; path: string; text: string };

/** Told when a card's file lies at another path than the card says. */
export type RepathListener = (cardId: string, from: string, to: string) => void;

const contentKey = (cardId: string) => `content:${cardId}`;
const noteKey = (path: string) => `note:${path}`;

/**
 * Writes the changes of one canvas through to the data folder, shortly after they happen.
 *
 * The saves and file moves of one card run strictly in the order asked for. A text is written after the moves that
 * were asked for before it, and a move waits for the texts before it. A failed write is reported and not retried.
 */
export class CanvasAutosave {
  private readonly writes = new PendingWork();
  private readonly moves = new PendingWork();
  private readonly textWrites = new PendingWork();
  private readonly cardQueue = new KeyedQueue();
  /** Typed texts that the disk does not hold yet, by their key in `texts`. */
  private readonly unwritten = new Map<string, string>();

  private readonly cards = this.debounced((card: Card) =>
    this.cardQueue.run(card.id, () => this.store.saveCard(this.canvasId, card)),
  );
  private readonly groups = this.debounced((group: Group) => this.store.saveGroup(this.canvasId, group));
  private readonly texts = this.debounced((job: TextJob) => this.textWrites.add(this.writeText(job)));
  private readonly now = this.debounced((cardIds: readonly string[]) => this.store.saveNow(this.canvasId, cardIds));
  private readonly ink = this.debounced((ink: Ink) => this.store.saveInk(this.canvasId, ink));
  private readonly camera = this.debounced((camera: Camera) => this.writeCamera(camera), CAMERA_DELAY_MS);
  private readonly debouncers = [this.cards, this.groups, this.texts, this.now, this.ink, this.camera];

  constructor(
    private readonly store: DataStore,
    readonly canvasId: string,
    /** The canvas's record with the camera last written. */
    public meta: CanvasMeta,
    private readonly onError: (error: unknown) => void,
    private readonly onRepath: RepathListener = () => {},
  ) {}

  /** Whether nothing waits for its delay and nothing is being written. */
  get isIdle(): boolean {
    return this.writes.isIdle && this.debouncers.every((debouncer) => debouncer.isEmpty);
  }

  cardChanged(card: Card): void {
    this.cards.schedule(card.id, card);
  }

  /** Undo holds the card itself, so only its texts need to reach the trash. */
  cardRemoved(card: Card): void {
    this.takeAway(card, () => this.store.deleteCard(this.canvasId, card));
  }

  cardArchived(card: Card, group?: string): void {
    this.takeAway(card, async () => {
      await this.store.saveCard(this.canvasId, card);
      await this.store.archiveCard(this.canvasId, card, group);
    });
  }

  cardRestored(card: Card): void {
    this.bringBack(card, () => this.store.restoreCard(this.canvasId, card));
  }

  cardUnarchived(card: Card): void {
    this.bringBack(card, () => this.store.unarchiveCard(this.canvasId, card));
  }

  cardPurged(cardId: string): void {
    this.move(cardId, () => this.store.purgeTrash(this.canvasId, cardId));
  }

  attachmentsPurged(paths: readonly string[]): void {
    for (const path of paths) {
      this.texts.cancel(noteKey(path));
      this.unwritten.delete(noteKey(path));
      this.track(this.textWrites.current().then(() => this.store.removeAsset(this.canvasId, path)));
    }
  }

  /** When the file cannot be moved, the card is pointed back at the place where its text still is. */
  fileMoved(cardId: string, from: string, to: string): void {
    this.texts.flush();
    const earlier = this.writes.current();
    this.move(cardId, async () => {
      await earlier;
      try {
        await this.store.moveContent(this.canvasId, from, to, cardId);
      } catch (error) {
        this.onRepath(cardId, to, from);
        throw error;
      }
    });
  }

  contentChanged(card: Card, text: string): void {
    this.unwritten.set(contentKey(card.id), text);
    this.texts.schedule(contentKey(card.id), { kind: "content", card, text });
  }

  noteChanged(path: string, text: string): void {
    this.unwritten.set(noteKey(path), text);
    this.texts.schedule(noteKey(path), { kind: "note", path, text });
  }

  unwrittenContent(cardId: string): string | undefined {
    return this.unwritten.get(contentKey(cardId));
  }

  unwrittenNote(path: string): string | undefined {
    return this.unwritten.get(noteKey(path));
  }

  groupChanged(group: Group): void {
    this.groups.schedule(group.id, group);
  }

  groupRemoved(groupId: string): void {
    this.groups.cancel(groupId);
    this.track(this.store.deleteGroup(this.canvasId, groupId));
  }

  progressLogged(event: ProgressEvent): void {
    this.track(this.store.appendProgress(this.canvasId, event));
  }

  nowChanged(cardIds: readonly string[]): void {
    this.now.schedule("now", cardIds);
  }

  inkChanged(ink: Ink): void {
    this.ink.schedule("ink", ink);
  }

  cameraChanged(camera: Camera): void {
    this.camera.schedule("camera", camera);
  }

  /** Writes everything pending now, and waits for all that is under way. Never fails. */
  flush(): Promise<void> {
    for (const debouncer of this.debouncers) debouncer.flush();
    return this.writes.current();
  }

  /** Waits until no card's files are half-way between two places. */
  settled(): Promise<void> {
    return this.moves.current();
  }

  private debounced<T>(write: (value: T) => Promise<void>, delayMs = RECORD_DELAY_MS): Debouncer<T> {
    return new Debouncer(delayMs, (value) => this.track(write(value)));
  }

  private track(write: Promise<void>): void {
    this.writes.add(write.catch((error) => this.onError(error)));
  }

  private move(cardId: string, operation: () => Promise<void>): void {
    this.track(this.moves.add(this.cardQueue.run(cardId, operation)));
  }

  private takeAway(card: Card, stash: () => Promise<void>): void {
    this.cards.cancel(card.id);
    for (const key of [contentKey(card.id), ...attachmentPaths(card).map(noteKey)]) this.texts.fire(key);
    const textsWritten = this.textWrites.current();
    this.move(card.id, () => textsWritten.then(stash));
  }

  private bringBack(card: Card, unstash: () => Promise<Card>): void {
    this.cards.cancel(card.id);
    this.move(card.id, async () => {
      const restored = cardPaths(await unstash());
      for (const [index, from] of cardPaths(card).entries()) {
        const to = restored[index] ?? from;
        if (to !== from) this.onRepath(card.id, from, to);
      }
    });
  }

  /** A text that could not be written stays in memory, so that the next change carries it to the disk. */
  private async writeText(job: TextJob): Promise<void> {
    await this.settled();
    const key = job.kind === "content" ? contentKey(job.card.id) : noteKey(job.path);
    if (job.kind === "content") await this.store.writeContent(this.canvasId, job.card, job.text);
    else await this.store.writeNote(this.canvasId, job.path, job.text);
    if (this.unwritten.get(key) === job.text) this.unwritten.delete(key);
  }

  private async writeCamera(camera: Camera): Promise<void> {
    if (this.meta.camera && sameCamera(this.meta.camera, camera)) return;
    this.meta = { ...this.meta, camera };
    await this.store.saveCanvasCamera(this.meta, camera);
  }
}
