import { attachmentPaths } from "../model/attachments";
import { type Camera, sameCamera } from "../model/camera";
import type { Card } from "../model/card";
import { cardPaths } from "../model/card-paths";
import type { Ink } from "../model/ink";
import { Listeners } from "../model/listeners";
import type { ProgressEvent } from "../model/progress-event";
import type { CanvasMeta, Group } from "../model/scene";
import type { DataStore } from "./data-store";
import { Debouncer } from "./debouncer";
import { KeyedQueue, PendingWork } from "./pending-work";
import { UnsavedWrites } from "./unsaved-writes";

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
 * were asked for before it, and a move waits for the texts before it. A failed write is reported and kept in
 * `unsaved`, which tries it again until it lands; a failed move holds up the later ones of its card meanwhile.
 */
export class CanvasAutosave {
  private readonly writes = new PendingWork();
  private readonly moves = new PendingWork();
  private readonly textWrites = new PendingWork();
  private readonly cardQueue = new KeyedQueue();
  /** Typed texts that the disk does not hold yet, by their key in `texts`. */
  private readonly unwritten = new Map<string, string>();
  /** Progress not yet in the log, oldest first. */
  private readonly unlogged: ProgressEvent[] = [];
  private readonly logQueue = new KeyedQueue();
  /** The cards whose chain of moves waits for the disk to take a refused one, and the news of each new one. */
  private readonly stalled = new Set<string>();
  private readonly stallNotices = new Listeners<[string]>();

  private readonly cards = this.debounced<Card>(
    "card",
    (card) => this.cardQueue.run(card.id, () => this.store.saveCard(this.canvasId, card)),
    (card) => card.id,
  );
  private readonly groups = this.debounced<Group>("group", (group) => this.store.saveGroup(this.canvasId, group));
  private readonly texts = this.debounced<TextJob>("text", (job) => this.textWrites.add(this.writeText(job)));
  private readonly now = this.debounced<readonly string[]>("now", (ids) => this.store.saveNow(this.canvasId, ids));
  private readonly ink = this.debounced<Ink>("ink", (ink) => this.store.saveInk(this.canvasId, ink));
  private readonly camera = this.debounced<Camera>(
    "camera",
    (camera) => this.writeCamera(camera),
    undefined,
    CAMERA_DELAY_MS,
  );
  private readonly debouncers = [this.cards, this.groups, this.texts, this.now, this.ink, this.camera];

  constructor(
    private readonly store: DataStore,
    readonly canvasId: string,
    /** The canvas's record with the camera last written. */
    public meta: CanvasMeta,
    private readonly onError: (error: unknown) => void,
    private readonly onRepath: RepathListener = () => {},
    /** Shared by the autosaves of one data folder: what failed on one canvas is still tried after a switch. */
    readonly unsaved = new UnsavedWrites(onError),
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
      this.unsaved.forget(this.keyed(`text:${noteKey(path)}`));
      this.unwritten.delete(noteKey(path));
      const removed = this.textWrites.current();
      this.track(
        this.unsaved.write(this.keyed(`remove:${path}`), () =>
          removed.then(() => this.store.removeAsset(this.canvasId, path)),
        ),
      );
    }
  }

  /** When the file cannot be moved, the card is pointed back at the place where its text still is, and stays there. */
  fileMoved(cardId: string, from: string, to: string): void {
    this.texts.flush();
    const earlier = this.writes.current();
    this.move(cardId, async () => {
      await earlier;
      try {
        await this.store.moveContent(this.canvasId, from, to, cardId);
      } catch (error) {
        // Nothing is lost: the text keeps its old name, and is named again when it is next finished.
        this.onRepath(cardId, to, from);
        this.onError(error);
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
    this.track(
      this.unsaved.write(this.keyed(`group:${groupId}`), () => this.store.deleteGroup(this.canvasId, groupId)),
    );
  }

  /** Events are appended in the order they came, each once: one that could not be written holds up the later ones. */
  progressLogged(event: ProgressEvent): void {
    this.unlogged.push(event);
    this.track(this.unsaved.write(this.keyed("progress"), () => this.logQueue.run("log", () => this.appendUnlogged())));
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

  /**
   * Tries again what could not be written, writes everything pending now, and waits for all that is under way. A
   * write that waits for the disk to take it is not waited for. Never fails.
   */
  async flush(): Promise<void> {
    const retried = this.unsaved.retry();
    for (const debouncer of this.debouncers) debouncer.flush();
    await Promise.all([retried, this.writes.current()]);
  }

  /** Waits until no card's files are half-way between two places, or are held up by a disk that refuses them. */
  settled(): Promise<void> {
    return this.moves.current();
  }

  /** Keys of this canvas in `unsaved`, which the autosaves of all canvases share. */
  private keyed(key: string): string {
    return `${this.canvasId}/${key}`;
  }

  /** A failed write goes back through its debouncer, so that a newer value of its key, when there is one, wins. */
  private debounced<T>(
    kind: string,
    write: (value: T) => Promise<void>,
    cardOf?: (value: T) => string,
    delayMs = RECORD_DELAY_MS,
  ): Debouncer<T> {
    const debouncer: Debouncer<T> = new Debouncer(delayMs, (value, key) => {
      const written = this.unsaved.write(
        this.keyed(`${kind}:${key}`),
        () => write(value),
        async () => debouncer.again(key, value),
      );
      this.track(cardOf ? this.unlessStalled(cardOf(value), written) : written);
    });
    return debouncer;
  }

  private track(write: Promise<void>): void {
    this.writes.add(write.catch((error) => this.onError(error)));
  }

  private move(cardId: string, operation: () => Promise<void>): void {
    const landed = this.cardQueue.run(cardId, async () => {
      const key = this.keyed(`move:${cardId}`);
      await this.unsaved.untilLanded(key, operation, (done) => done || this.stall(cardId));
      this.stalled.delete(cardId);
    });
    this.track(this.moves.add(this.unlessStalled(cardId, landed)));
  }

  private stall(cardId: string): void {
    this.stalled.add(cardId);
    this.stallNotices.emit(cardId);
  }

  /** The work, or less when the card's moves wait for the disk: nothing waits behind a disk that refuses writes. */
  private unlessStalled(cardId: string, work: Promise<void>): Promise<void> {
    return new Promise<void>((resolve, reject) => {
      const stop = this.stallNotices.add((stalledId) => stalledId === cardId && resolve());
      if (this.stalled.has(cardId)) resolve();
      work.then(resolve, reject).finally(stop);
    });
  }

  /** What failed of the card's texts is written before its files go; its record goes with undo, not the disk. */
  private takeAway(card: Card, stash: () => Promise<void>): void {
    this.cards.cancel(card.id);
    this.unsaved.forget(this.keyed(`card:${card.id}`));
    for (const key of [contentKey(card.id), ...attachmentPaths(card).map(noteKey)]) {
      void this.unsaved.retryOne(this.keyed(`text:${key}`));
      this.texts.fire(key);
    }
    const textsWritten = this.textWrites.current();
    this.move(card.id, () => textsWritten.then(stash));
  }

  private bringBack(card: Card, unstash: () => Promise<Card>): void {
    this.cards.cancel(card.id);
    this.unsaved.forget(this.keyed(`card:${card.id}`));
    this.move(card.id, async () => {
      const restored = cardPaths(await unstash());
      for (const [index, from] of cardPaths(card).entries()) {
        const to = restored[index] ?? from;
        if (to !== from) this.onRepath(card.id, from, to);
      }
    });
  }

  /** A text that could not be written stays in memory, and the text loaders go on reading it from there. */
  private async writeText(job: TextJob): Promise<void> {
    await this.settled();
    const key = job.kind === "content" ? contentKey(job.card.id) : noteKey(job.path);
    if (job.kind === "content") await this.store.writeContent(this.canvasId, job.card, job.text);
    else await this.store.writeNote(this.canvasId, job.path, job.text);
    if (this.unwritten.get(key) === job.text) this.unwritten.delete(key);
  }

  private async writeCamera(camera: Camera): Promise<void> {
    if (this.meta.camera && sameCamera(this.meta.camera, camera)) return;
    this.meta = await this.store.saveCanvasCamera(this.meta, camera);
  }

  /** Appends what is waiting, in order; a cut-off line leaves the rest waiting. */
  private async appendUnlogged(): Promise<void> {
    for (let event = this.unlogged[0]; event; event = this.unlogged[0]) {
      await this.store.appendProgress(this.canvasId, event);
      this.unlogged.shift();
    }
  }
}
