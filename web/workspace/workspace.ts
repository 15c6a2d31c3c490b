import { canvasOutline } from "../agent/canvas-outline";
import { parsePlan } from "../agent/plan";
import type { Card } from "../model/card";
import { withNewText } from "../model/estimates";
import type { Point } from "../model/geometry";
import { findUrls, isUrlList } from "../model/links";
import { Listeners } from "../model/listeners";
import type { ProgressEvent } from "../model/progress-event";
import { buildScene, type CanvasMeta, sceneCards } from "../model/scene";
import type { Settings } from "../model/settings";
import { CanvasAutosave } from "../store/autosave";
import { cardClipboardText, readCardClipboard } from "../store/card-clipboard";
import { DataStore } from "../store/data-store";
import type { FileAccess } from "../store/files/file-access";
import { guardedFiles } from "../store/files/guarded-files";
import { History } from "../store/history";
import type { ArchivedCard } from "../store/loaders";
import { WEEK_MS } from "../store/pace";
import { PendingWork } from "../store/pending-work";
import { UnsavedWrites } from "../store/unsaved-writes";
import { markRoute } from "../update/usage-marks";
import { type CanvasHistory, readCanvasHistory } from "./canvas-history";
import type { WorkspaceCanvas } from "./canvas-port";
import { type CoverDecoder, connectAutosave, connectLoaders } from "./canvas-storage";
import { CardCapture } from "./capture/card-capture";
import { RESIZE_MS, viewCentre } from "./capture/context";
import { onFreeCanvas } from "./capture/spots";
import { DraftNaming } from "./draft-naming";
import { planReport } from "./plan-report";
import { WriteGate } from "./write-gate";

const DEFAULT_CANVAS_TITLE = "My canvas";
const SAMPLE_CANVAS_TITLE = "Sample";
const TRASH_AGE_MS = WEEK_MS;

export interface WorkspaceOptions {
  decodeCover: CoverDecoder;
  /** Gets every failure of background work. The console's error output unless given. */
  reportError?: (error: unknown) => void;
  /** Adds the canvas "Sample" with this many cards, unless it is there. */
  sampleCards?: number;
}

/** The open data folder and the open canvas of the main window. */
export class Workspace<App extends WorkspaceCanvas = WorkspaceCanvas> {
  readonly capture: CardCapture;
  readonly reportError: (error: unknown) => void;
  /** What the data folder refused, of every canvas, until it lands. */
  readonly unsaved: UnsavedWrites;
  /** The open canvas's log, followed by what was logged since it opened. */
  progressEvents: ProgressEvent[] = [];

  private autosave: CanvasAutosave;
  private openToken = 0;
  /** Present while the open canvas's cards are still arriving. */
  private loading: Promise<unknown> | undefined;
  private readonly histories = new Map<string, History>();
  /** Short work that ends in a write, which a flush must not overtake. */
  private readonly background = new PendingWork();
  private readonly changeListeners = new Listeners();
  private readonly progressListeners = new Listeners();

  static async open<App extends WorkspaceCanvas>(
    files: FileAccess,
    app: App,
    options: WorkspaceOptions,
  ): Promise<Workspace<App>> {
    const gate = new WriteGate();
    const guarded = guardedFiles(files, (write) => gate.pass(write));
    const store = new DataStore(guarded);
    await store.open();
    const canvases = await store.listCanvases();
    if (canvases.length === 0) canvases.push(await store.createCanvas(DEFAULT_CANVAS_TITLE));
    const first = canvases.find(({ id }) => id === store.manifest.lastOpenedCanvasId) ?? canvases[0];
    if (!first) throw new Error("no canvas to open");
    const workspace = new Workspace(store, guarded, app, gate, canvases, first, options);
    await workspace.capture.undoUnfinishedPlans(canvases.map(({ id }) => id));
    if (options.sampleCards && !canvases.some(({ title }) => title === SAMPLE_CANVAS_TITLE)) {
      await workspace.seedSampleCanvas(options.sampleCards);
    }
    await workspace.openCanvas(first.id);
    return workspace;
  }

  private constructor(
    readonly store: DataStore,
    files: FileAccess,
    readonly app: App,
    private readonly gate: WriteGate,
    /** Oldest first. */
    readonly canvases: CanvasMeta[],
    public current: CanvasMeta,
    options: WorkspaceOptions,
  ) {
    this.reportError = options.reportError ?? ((error) => console.error(error));
    this.unsaved = new UnsavedWrites(this.reportError);
    this.autosave = this.autosaveFor(current);
    this.capture = new CardCapture({
      app,
      store,
      files,
      currentCanvasId: () => this.current.id,
      rates: () => this.settings.rates,
      reportError: this.reportError,
      whenLoaded: () => this.whenLoaded(),
    });
    connectLoaders(app, store, () => this.autosave, options.decodeCover);
    connectAutosave(app, () => this.autosave);
    this.followCanvas();
    this.flushWhenLeft();
  }

  get settings(): Settings {
    return this.store.manifest.settings;
  }

  updateSettings(changes: Partial<Settings>): void {
    this.writeManifest(() => this.store.setSettings({ ...this.settings, ...changes }));
  }

  /** Changes the manifest in memory and writes it; a refused write is tried again with the manifest of that moment. */
  writeManifest(change: () => Promise<void>): void {
    const write = () => this.store.saveManifest();
    this.inBackground(this.unsaved.write("manifest", change, () => this.unsaved.write("manifest", write)));
  }

  /** A write outside the open canvas's autosave that is tried again until it lands. `key` names what it replaces. */
  keepWriting(key: string, write: () => Promise<void>): void {
    this.unsaved.write(key, write).catch(this.reportError);
  }

  /** Called when a canvas opens, before its cards arrive, and when the list of canvases grows. */
  onChange(listener: () => void): void {
    this.changeListeners.add(listener);
  }

  onProgressLoaded(listener: () => void): void {
    this.progressListeners.add(listener);
  }

  /** Waits until the open canvas has all its cards and none of their files is on the move. */
  async whenLoaded(): Promise<void> {
    while (this.loading) await this.loading.catch(() => {});
    await this.autosave.settled();
  }

  // Canvases

  /** Of openings that overlap, only the latest completes. */
  async openCanvas(canvasId: string): Promise<void> {
    const index = this.canvases.findIndex(({ id }) => id === canvasId);
    if (index < 0) return;
    const token = ++this.openToken;
    this.app.finishPending();
    do await this.writePending();
    while (!this.autosave.isIdle && token === this.openToken);
    if (token !== this.openToken) return;

    this.enter(index);
    const { autosave } = this;
    const isLatest = () => autosave === this.autosave;
    const loading = this.loadCanvas(this.current, isLatest).finally(() => {
      if (this.loading === loading) this.loading = undefined;
    });
    this.loading = loading;
    this.changeListeners.emit();
    await loading;
    if (isLatest()) await this.loadProgress(canvasId, isLatest);
  }

  async createCanvas(title: string): Promise<void> {
    const meta = await this.store.createCanvas(title.trim() || DEFAULT_CANVAS_TITLE);
    this.canvases.push(meta);
    await this.openCanvas(meta.id);
  }

  /** The canvas is added, not opened. */
  async seedSampleCanvas(count: number): Promise<void> {
    const { sampleScene } = await import("../model/sample");
    const meta = await this.store.createCanvas(SAMPLE_CANVAS_TITLE);
    const scene = sampleScene(count);
    await Promise.all([
      ...sceneCards(scene).map((card) => this.store.saveCard(meta.id, card)),
      ...[...scene.groups.values()].map((group) => this.store.saveGroup(meta.id, group)),
    ]);
    this.canvases.push(meta);
    this.changeListeners.emit();
  }

  async canvasHistories(): Promise<CanvasHistory[]> {
    await this.whenLoaded();
    await this.writePending();
    const live = { scene: this.app.scene, events: this.progressEvents };
    return Promise.all(
      this.canvases.map((meta) => readCanvasHistory(this.store, meta, meta.id === this.current.id ? live : undefined)),
    );
  }

  async logCorrection(canvasId: string, event: ProgressEvent): Promise<void> {
    if (canvasId !== this.current.id) return this.store.appendProgress(canvasId, event);
    this.logProgress(event);
    this.progressListeners.emit();
  }

  // Archive

  async listArchive(): Promise<ArchivedCard[]> {
    await this.writePending();
    return this.store.listArchive(this.current.id);
  }

  async archiveCount(): Promise<number> {
    await this.writePending();
    return this.store.countArchive(this.current.id);
  }

  async deleteArchived(cardId: string): Promise<void> {
    const { autosave } = this;
    if (!this.app.scene.cards.has(cardId)) this.app.forgetCard(cardId);
    await autosave.settled();
    await this.store.purgeArchive(autosave.canvasId, cardId);
  }

  // Bringing things onto the canvas

  selectionAsClipboardText(): string | null {
    const card = this.app.scene.cards.get(this.app.selectedId ?? "");
    return card ? cardClipboardText(this.current.id, card) : null;
  }

  async pasteText(text: string, point: Point = this.app.placementPoint()): Promise<void> {
    if (!text.trim()) return;
    const copied = readCardClipboard(text);
    if (copied) return this.pasteCard(copied.card, copied.canvasId, point);
    const plan = parsePlan(text);
    if (plan) {
      markRoute("plan");
      await this.background.add(this.capture.fromPlan(plan, point));
    } else if (isUrlList(text)) this.capture.fromUrls(findUrls(text), point);
    else await this.background.add(this.capture.addMarkdown(text, point));
  }

  dropFiles(files: readonly File[], point: Point): Promise<void> {
    return this.capture.fromFiles(files, point).catch(this.reportError);
  }

  attachFiles(cardId: string, files: readonly File[]): Promise<void> {
    return this.capture.attachFiles(cardId, files).catch(this.reportError);
  }

  attachUrls(cardId: string, urls: readonly string[]): void {
    this.capture.attachUrls(cardId, urls);
  }

  makeCardFromAttachment(cardId: string, attachmentId: string): void {
    this.capture.makeCard(cardId, attachmentId).catch(this.reportError);
  }

  // The tools of AI applications

  outline(): string {
    return canvasOutline({
      title: this.current.title,
      scene: this.app.scene,
      events: this.progressEvents,
      now: new Date(),
    });
  }

  async addPlan(text: string): Promise<string> {
    const plan = parsePlan(text);
    if (!plan) {
      throw new Error(
        "Invalid plan format. Start with # Brindle plan: <name>, then include at least one list item in the supported format.",
      );
    }
    await this.whenLoaded();
    const landed = await this.background.add(this.capture.landPlan(plan, viewCentre(this.app)));
    if (landed.cards === 0) throw new Error("No cards were added.");
    return planReport(plan, this.current.title, landed);
  }

  // Writing

  /** Writes all that is pending and waits for every write under way. While suspended there is nothing to wait for. */
  async flush(): Promise<void> {
    if (this.gate.isClosed) return;
    await this.writePending();
    await this.gate.drained();
  }

  /** Afterwards nothing touches the data folder. Changes made meanwhile are written at `resume`. */
  async suspend(): Promise<void> {
    await this.flush();
    this.gate.close();
    await this.gate.drained();
  }

  get isSuspended(): boolean {
    return this.gate.isClosed;
  }

  resume(): void {
    this.gate.open();
  }

  private async writePending(): Promise<void> {
    if (!this.background.isIdle) await Promise.all([this.autosave.flush(), this.background.current()]);
    await this.autosave.flush();
  }

  private inBackground(work: Promise<unknown>): void {
    this.background.add(work).catch(this.reportError);
  }

  private autosaveFor(meta: CanvasMeta): CanvasAutosave {
    return new CanvasAutosave(
      this.store,
      meta.id,
      meta,
      this.reportError,
      (cardId, from, to) => this.app.repath(cardId, from, to),
      this.unsaved,
    );
  }

  private followCanvas(): void {
    const { app, capture } = this;
    const naming = new DraftNaming(app, this.store, () => this.autosave);
    app.setRates(() => this.settings.rates);
    app.setNowLimit(() => this.settings.nowLimit);
    app.onProgress((event) => this.logProgress(event));
    app.onCardRestore((card) => capture.resumePending(this.current.id, [card]));
    app.onGroupsChange((changed, removedIds) => {
      for (const group of changed) this.autosave.groupChanged(group);
      for (const id of removedIds) this.autosave.groupRemoved(id);
    });
    app.onContentFinish((card, text) => {
      if (!capture.endNewCard(card, text) && card.source.kind === "markdown") {
        const updated = withNewText(card, text, this.settings.rates);
        if (updated !== card) app.animateCardTo(updated, RESIZE_MS);
      }
      this.inBackground(naming.nameContent(card.id, text));
    });
    app.onNoteFinish((card, path, text) => this.inBackground(naming.nameNote(card.id, path, text)));
  }

  /** What was refused is tried again when the user comes back, besides its timer. */
  private flushWhenLeft(): void {
    const flush = () => void this.flush();
    window.addEventListener("focus", () => void this.unsaved.retry());
    window.addEventListener("blur", flush);
    window.addEventListener("pagehide", flush);
    document.addEventListener("visibilitychange", () => document.visibilityState === "hidden" && flush());
  }

  private logProgress(event: ProgressEvent): void {
    this.progressEvents.push(event);
    this.autosave.progressLogged(event);
  }

  private async pasteCard(card: Card, fromCanvasId: string, point: Point): Promise<void> {
    const canvasId = this.current.id;
    await this.writePending();
    const copy = await this.store.copyCard(card, fromCanvasId, canvasId, point);
    if (canvasId !== this.current.id) return this.store.saveCard(canvasId, copy);
    this.app.addCard({ ...copy, rect: onFreeCanvas(this.app.scene, copy.rect) });
    this.app.setSelection([copy.id]);
    this.capture.resumePending(canvasId, [copy]);
  }

  /** Leaves the open canvas, which keeps its camera, and shows the other one, still empty. */
  private enter(index: number): void {
    this.canvases[this.canvases.indexOf(this.current)] = this.autosave.meta;
    this.current = this.canvases[index] as CanvasMeta;
    const { id, camera } = this.current;
    this.autosave = this.autosaveFor(this.current);
    this.progressEvents = [];
    this.app.loadScene(buildScene([], []), camera);
    const history = this.histories.get(id) ?? new History();
    this.histories.set(id, history);
    this.app.setHistory(history);
    this.store.emptyOldTrash(id, TRASH_AGE_MS).catch(this.reportError);
  }

  /** The ink and the Focus list come before the cards: each is saved whole, so an edit made while loading must build on them. */
  private async loadCanvas({ id, camera }: CanvasMeta, isLatest: () => boolean): Promise<void> {
    const { app, store, capture } = this;
    const [ink, nowIds] = await Promise.all([store.readInk(id), store.readNow(id)]);
    if (!isLatest()) return;
    app.loadInk(ink);
    app.setNowIds(nowIds);
    const stored = await store.loadScene(id, (cards) => isLatest() && app.insertCards(cards));
    if (!isLatest()) return;
    app.setGroups([...stored.groups.values()]);
    app.regroup();
    app.setNowIds(app.scene.now.filter((cardId) => app.scene.cards.has(cardId)));
    if (!camera) app.fitAll();
    // Lets the time it takes to open a canvas be read from the page's performance timeline.
    performance.mark("canvas-open", { detail: { canvas: id, cards: stored.cards.size } });
    const cards = sceneCards(stored);
    capture.resumePending(id, cards);
    capture.fillDetails(id, cards).catch(this.reportError);
    capture.refreshYouTube(id, cards).catch(this.reportError);
    this.writeManifest(() => store.setLastOpenedCanvas(id));
  }

  private async loadProgress(canvasId: string, isLatest: () => boolean): Promise<void> {
    const stored = await this.store.readProgress(canvasId);
    if (!isLatest()) return;
    // An event logged while the canvas was loading may have reached the file before it was read.
    const lastStored = new Set(
      stored.slice(-this.progressEvents.length || stored.length).map((event) => JSON.stringify(event)),
    );
    this.progressEvents = [...stored, ...this.progressEvents.filter((event) => !lastStored.has(JSON.stringify(event)))];
    this.progressListeners.emit();
  }
}
