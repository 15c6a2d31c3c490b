import { Listeners } from "../../model/listeners";
import type { Scene } from "../../model/scene";
import {
  type CardRef,
  cardIdsOfCanvas,
  mergeFocusOrder,
  moveCardRef,
  replaceCardRef,
  sameCardRefs,
} from "../../store/card-refs";
import type { WorkspaceCanvas } from "../canvas-port";
import type { Workspace } from "../workspace";
import type { FocusCanvas } from "./focus-summary";

/** What Focus needs of the open canvas, which holds its own list. */
export interface FocusListCanvas extends WorkspaceCanvas {
  readonly nowIds: readonly string[];
  setNow(ids: string[], add: boolean): void;
  moveInNow(id: string, index: number): void;
  replaceInNow(oldId: string, newId: string): void;
  select(id: string): void;
  fitCard(id: string): void;
}

interface OtherCanvas {
  focus: readonly string[];
  read?: FocusCanvas;
}

/** Each canvas stores its own Focus list. This makes them one list, in one order and under one limit. */
export class FocusAcrossCanvases {
  private readonly others = new Map<string, OtherCanvas>();
  private readonly listeners = new Listeners();
  private syncToken = 0;
  /** The canvas that was last loaded, log and all. A canvas gets a new scene each time that it opens. */
  private loaded: { scene: Scene; canvas: FocusCanvas } | undefined;
  /** The canvases being read again, and whether each has changed once more since that began. */
  private readonly reloading = new Map<string, boolean>();

  constructor(private readonly workspace: Workspace<FocusListCanvas>) {}

  start(): void {
    const { workspace } = this;
    workspace.app.setNowLimit(() => Math.max(0, this.limit - this.othersCount));
    workspace.onChange(() => this.sync().catch(workspace.reportError));
    workspace.onProgressLoaded(() => this.noteLoaded());
    this.noteLoaded();
    this.sync().catch(workspace.reportError);
  }

  onChange(listener: () => void): void {
    this.listeners.add(listener);
  }

  get limit(): number {
    return this.workspace.settings.nowLimit;
  }

  get openCanvasId(): string {
    return this.workspace.current.id;
  }

  get openCanvasTitle(): string {
    return this.workspace.current.title;
  }

  get severalCanvases(): boolean {
    return this.workspace.canvases.length > 1;
  }

  /** While the open canvas is being read, its rows are missing. */
  get isLoading(): boolean {
    return this.loaded?.scene !== this.workspace.app.scene;
  }

  get othersCount(): number {
    return [...this.others.values()].reduce((sum, { focus }) => sum + focus.length, 0);
  }

  /** The room that the limit leaves for the whole list of one canvas. */
  limitFor(canvasId: string): number {
    const elsewhere = this.workspace.app.nowIds.length + this.othersCount - this.listOf(canvasId).length;
    return Math.max(0, this.limit - elsewhere);
  }

  /** Those that have been read in full so far. */
  otherCanvases(): FocusCanvas[] {
    return [...this.others.values()].flatMap(({ read }) => read ?? []);
  }

  /** The stored order is brought up to date only when every list is known, or it would lose the missing ones. */
  order(): CardRef[] {
    const { canvases, store } = this.workspace;
    const lists = canvases.map(({ id }) => ({ canvasId: id, cardIds: this.listOf(id) }));
    const order = mergeFocusOrder(store.manifest.focusOrder ?? [], lists);
    if (!this.isLoading && this.otherCanvases().length === canvases.length - 1) this.keep(order);
    return order;
  }

  move(key: CardRef, index: number): void {
    const order = moveCardRef(this.order(), key, index);
    this.keep(order);
    const list = cardIdsOfCanvas(order, key.canvasId);
    if (key.canvasId === this.openCanvasId) this.workspace.app.moveInNow(key.cardId, list.indexOf(key.cardId));
    else this.saveList(key.canvasId, list);
    this.listeners.emit();
  }

  removeElsewhere({ canvasId, cardId }: CardRef): void {
    const list = this.listOf(canvasId);
    if (list.includes(cardId))
      this.saveList(
        canvasId,
        list.filter((id) => id !== cardId),
      );
    this.listeners.emit();
  }

  /** The new card is one of the open canvas. */
  replace(key: CardRef, newCardId: string): void {
    const { app } = this.workspace;
    this.keep(replaceCardRef(this.order(), key, { canvasId: this.openCanvasId, cardId: newCardId }));
    if (key.canvasId === this.openCanvasId) {
      app.replaceInNow(key.cardId, newCardId);
    } else {
      this.removeElsewhere(key);
      app.setNow([newCardId], true);
    }
  }

  async go({ canvasId, cardId }: CardRef): Promise<void> {
    const { workspace } = this;
    if (canvasId !== this.openCanvasId) await workspace.openCanvas(canvasId);
    if (!workspace.app.scene.cards.has(cardId)) return;
    workspace.app.select(cardId);
    workspace.app.fitCard(cardId);
  }

  /** For a canvas that is not open and whose files have changed. Changes that come during the read cost one more, not one each. */
  async reload(canvasId: string): Promise<void> {
    if (this.reloading.has(canvasId)) {
      this.reloading.set(canvasId, true);
      return;
    }
    do {
      this.reloading.set(canvasId, false);
      await this.read(canvasId);
    } while (this.reloading.get(canvasId));
    this.reloading.delete(canvasId);
  }

  private listOf(canvasId: string): readonly string[] {
    return canvasId === this.openCanvasId ? this.workspace.app.nowIds : (this.others.get(canvasId)?.focus ?? []);
  }

  private keep(order: CardRef[]): void {
    const { store } = this.workspace;
    if (!sameCardRefs(order, store.manifest.focusOrder ?? []))
      this.workspace.writeManifest(() => store.setFocusOrder(order));
  }

  private saveList(canvasId: string, list: string[]): void {
    const other = this.others.get(canvasId);
    if (!other) return;
    other.focus = list;
    this.workspace.keepWriting(`${canvasId}/now:now`, () => this.workspace.store.saveNow(canvasId, list));
  }

  private noteLoaded(): void {
    const { app, current, progressEvents: events } = this.workspace;
    const { cards, groups } = app.scene;
    this.loaded = { scene: app.scene, canvas: { id: current.id, title: current.title, cards, groups, events } };
    this.listeners.emit();
  }

  /** The canvas that was just left is in memory as it is on disk, and need not be read again. */
  private keepLeftCanvas(): void {
    if (!this.loaded || !this.isLoading) return;
    const { scene, canvas } = this.loaded;
    this.others.set(canvas.id, { focus: scene.now, read: { ...canvas, groups: scene.groups } });
    this.loaded = undefined;
  }

  private async sync(): Promise<void> {
    const { workspace, others } = this;
    const token = ++this.syncToken;
    this.keepLeftCanvas();
    const ids = workspace.canvases.map(({ id }) => id).filter((id) => id !== this.openCanvasId);
    for (const id of others.keys()) if (!ids.includes(id)) others.delete(id);
    await Promise.all(
      ids.map(async (id) => {
        const focus = others.get(id)?.focus ?? (await workspace.store.readNow(id));
        if (token === this.syncToken && !others.has(id)) others.set(id, { focus });
      }),
    );
    this.listeners.emit();
    // The canvas on the screen gets the disk first.
    await workspace.whenLoaded();
    for (const { id, title } of workspace.canvases) {
      if (token !== this.syncToken) return;
      const read = others.get(id)?.read;
      if (!read) await this.read(id);
      else if (read.title !== title) read.title = title;
    }
    this.listeners.emit();
  }

  /** A canvas that cannot be read stays without a full read, and is tried again at the next switch. */
  private async read(id: string): Promise<void> {
    const { store, canvases, reportError } = this.workspace;
    const other = this.others.get(id);
    if (!other) return;
    const listBefore = other.focus;
    try {
      const [{ cards, groups, now }, events] = await Promise.all([store.loadScene(id), store.readProgress(id)]);
      other.read = { id, title: canvases.find((meta) => meta.id === id)?.title ?? id, cards, groups, events };
      other.focus = (other.focus === listBefore ? now : other.focus).filter((cardId) => cards.has(cardId));
      this.listeners.emit();
    } catch (error) {
      reportError(error);
    }
  }
}
