import type { Camera } from "../../../model/camera";
import type { Attachment, Card, SpeedKey } from "../../../model/card";
import type { Size } from "../../../model/geometry";
import type { Ink } from "../../../model/ink";
import type { Rates } from "../../../model/rates";
import type { Group, Scene } from "../../../model/scene";
import type { UnitLine } from "../../../model/units-text";
import type { CardChange, History } from "../../../store/history";
import type { ContentFile, FileServer, MediaLoader, ServedFile, TextLoader } from "../../../store/loaders";
import type { StepAction } from "../../../store/step-label";
import type { CoverLoader } from "../paint/cover-cache";
import type { CanvasOptions } from "./canvas-frame";
import { CanvasFrame } from "./canvas-frame";
import { CanvasView } from "./canvas-view";
import { CardContent } from "./card-content";
import { CardRoster } from "./card-roster";
import type { CardPosition } from "./card-updates";
import { CardUpdates } from "./card-updates";
import { FocusEdits } from "./focus-edits";
import { GroupTitles } from "./group-titles";
import { Grouping } from "./grouping";
import { InkEdits } from "./ink-edits";
import { ProgressEdits } from "./progress-edits";
import { SizeEdits } from "./size-edits";
import { Steps } from "./steps";
import { Undo } from "./undo";

/** While a canvas is being read, its cards are painted this often, so that painting does not slow the reading. */
const LOADING_PAINT_MS = 250;

/**
 * The open canvas. Every change that the user makes goes through here: it changes the scene, records the undo step,
 * tells the hooks and asks for a repaint. Operations on a card that is not on the canvas do nothing.
 *
 * The class only hands each call on; what a call does is written in the collaborator that gets it.
 */
export class CanvasController extends CanvasView {
  protected readonly frame: CanvasFrame;
  private readonly steps = new Steps(this.board, this.events);
  private readonly grouping = new Grouping(this.board, this.steps, this.highlights, this.events.groupsChange);
  private readonly groupTitles = new GroupTitles(this.board, this.grouping, this.steps);
  private readonly focus = new FocusEdits(this.board, this.steps, this.events, this.invalidate);
  private readonly inkEdits = new InkEdits(this.board, this.steps, this.events.inkChange, this.invalidate);
  private readonly updates: CardUpdates;
  private readonly roster: CardRoster;
  private readonly sizes: SizeEdits;
  private readonly progress: ProgressEdits;
  private readonly content: CardContent;
  private readonly undoing: Undo;
  private loadingPaint: ReturnType<typeof setTimeout> | undefined;

  constructor(
    readonly root: HTMLElement,
    options: CanvasOptions = {},
  ) {
    super();
    const {
      board,
      rig,
      selection,
      highlights,
      motion,
      steps,
      grouping,
      focus,
      inkEdits: ink,
      events,
      invalidate,
    } = this;
    const updates = new CardUpdates({ board, steps, grouping, focus, motion, events });
    const roster = new CardRoster({ board, steps, grouping, selection, focus, ink, events });
    this.updates = updates;
    this.roster = roster;
    this.sizes = new SizeEdits(board, updates);
    this.progress = new ProgressEdits(board, updates, steps);
    this.content = new CardContent(board, updates, steps, events, (id) => this.reloadContent(id));
    this.undoing = new Undo({
      board,
      steps,
      grouping,
      roster,
      updates,
      focus,
      ink,
      reveal: (rects) => this.reveal(rects),
    });
    this.frame = new CanvasFrame(
      root,
      this,
      { board, rig, selection, highlights, motion, grouping, invalidate },
      options,
    );

    this.onCardPurge((id) => ink.dropArrowsOf(id));
    this.onCardRemove(({ id }) => {
      for (const part of [this.frame, highlights, this.progress]) part.forgetCard(id);
    });
    new ResizeObserver(() => this.frame.syncViewport() && this.loop.runNow()).observe(root);
    this.frame.syncViewport();
    this.invalidate();
  }

  // Wiring

  setCoverLoader(loader: CoverLoader): void {
    this.frame.covers.setLoader(loader);
    this.invalidate();
  }

  setRates(rates: () => Rates): void {
    this.sizes.rates = rates;
  }

  setNowLimit(limit: () => number): void {
    this.focus.limit = limit;
  }

  setTextLoader(loader: TextLoader): void {
    this.content.texts = loader;
  }

  setMediaLoader(loader: MediaLoader): void {
    this.content.media = loader;
  }

  setFileServer(server: FileServer): void {
    this.content.files = server;
  }

  setHistory(history: History): void {
    this.steps.history = history;
  }

  // Loading. None of this is recorded or saved.

  /** Without a camera the view fits the scene. */
  loadScene(scene: Scene, camera?: Camera): void {
    this.board.load(scene);
    this.steps.detachGroups();
    this.grouping.reset({ live: [...scene.groups.values()], dormant: [] });
    this.resetView(camera);
    this.focus.replace(scene.now, false);
  }

  /** Grouping rests from here until `setGroups` or `regroup`. */
  insertCards(cards: readonly Card[]): void {
    this.grouping.awaitStoredGroups();
    for (const card of cards) this.board.insert(card);
    this.loadingPaint ??= setTimeout(() => {
      this.loadingPaint = undefined;
      this.invalidate();
    }, LOADING_PAINT_MS);
  }

  /** The stored groups lie dormant until `regroup` finds their cards together. */
  setGroups(groups: readonly Group[]): void {
    this.steps.detachGroups();
    this.grouping.reset({ live: [], dormant: [...groups] });
    this.invalidate();
  }

  setNowIds(ids: readonly string[]): void {
    this.focus.replace(ids, false);
  }

  loadInk(ink: Ink): void {
    this.inkEdits.load(ink);
  }

  // Cards coming and going

  addCard(card: Card): void {
    this.roster.add([card]);
  }

  /** `ink` replaces the canvas's ink in the same step. */
  addCards(cards: readonly Card[], ink?: Ink): void {
    this.roster.add(cards, ink);
  }

  retractAdded(id: string): boolean {
    return this.roster.retractAdded(id);
  }

  nameAdded(id: string, title: string): void {
    this.roster.nameAdded(id, title);
  }

  removeCard(id: string): void {
    this.roster.take([id], "trash");
  }

  removeCards(ids: Iterable<string>): void {
    this.roster.take(ids, "trash");
  }

  archiveCards(ids: Iterable<string>): void {
    this.roster.take(ids, "archive");
  }

  restoreArchived(card: Card): void {
    this.roster.restoreArchived(card);
  }

  // Changing cards

  updateCard(card: Card, action?: StepAction, key?: string): Card {
    return this.updates.update(card, action, key);
  }

  replaceCard(card: Card): void {
    if (this.board.has(card.id)) this.updates.update(card);
  }

  /** The scene and the hooks get the card at once; only its drawing takes the time. */
  animateCardTo(card: Card, durationMs: number): void {
    this.updates.animateTo(card, durationMs);
  }

  repath(id: string, from: string, to: string): void {
    this.updates.repath(id, from, to);
  }

  setCardPosition(id: string, x: number, y: number): void {
    this.updates.move([{ id, x, y }]);
  }

  setCardPositions(positions: readonly CardPosition[]): void {
    this.updates.move(positions);
  }

  /** The cards keep their order among themselves. */
  bringToFront(ids: ReadonlySet<string>): void {
    this.board.raise(ids);
  }

  resizeCard(id: string, size: Size): void {
    this.sizes.resize(id, size);
  }

  setHours(id: string, hours: number): void {
    this.sizes.setHours(id, hours);
  }

  async sizeToContent(id: string): Promise<void> {
    this.sizes.sizeToText(id, await this.loadContent(id));
  }

  setReadingSpeed(id: string, speed: SpeedKey | undefined): void {
    this.sizes.setReadingSpeed(id, speed);
  }

  speedChoices(id: string): ReturnType<SizeEdits["speedChoices"]> {
    return this.sizes.speedChoices(id);
  }

  setPages(id: string, pages: number): void {
    this.sizes.setPages(id, pages);
  }

  setUnits(id: string, lines: UnitLine[]): void {
    this.sizes.setUnits(id, lines);
  }

  // Progress

  toggleUnit(id: string, unitId: string): void {
    this.progress.toggleUnit(id, unitId);
  }

  setProgress(id: string, share: number): void {
    this.progress.setProgress(id, share);
  }

  setDone(id: string, done: boolean): void {
    this.progress.setDone(id, done);
  }

  setPositionTracking(id: string, on: boolean): void {
    this.progress.setPositionTracking(id, on);
  }

  setPlaybackPosition(id: string, share: number): void {
    this.progress.setPlaybackPosition(id, share);
  }

  endPlayback(id: string): void {
    this.progress.endPlayback(id);
  }

  logProgress(card: Card): void {
    this.updates.logProgress(card);
  }

  // Texts, notes and files

  loadContent(id: string): Promise<string> {
    return this.content.loadText(id);
  }

  contentFile(id: string, reference: string): Promise<ContentFile | undefined> {
    return this.content.fileOfText(id, reference);
  }

  setContent(id: string, text: string): void {
    this.content.setText(id, text);
  }

  finishContent(id: string, text: string): void {
    this.content.finishText(id, text);
  }

  /** Answers the text that is stored afterwards. */
  tickTask(id: string, taskIndex: number, shownText: string): Promise<string> {
    return this.content.tickTask(id, taskIndex, shownText);
  }

  loadMedia(id: string): Promise<ServedFile | undefined> {
    return this.content.loadMedia(id);
  }

  loadDocument(id: string): Promise<ServedFile | undefined> {
    return this.content.loadDocument(id);
  }

  loadAttachment(id: string, attachmentId: string): Promise<ServedFile | undefined> {
    return this.content.loadAttachment(id, attachmentId);
  }

  loadAttachmentPreview(id: string, attachmentId: string): Promise<ServedFile | undefined> {
    return this.content.loadAttachmentPreview(id, attachmentId);
  }

  attach(id: string, attachments: Attachment[]): void {
    this.content.attach(id, attachments);
  }

  removeAttachment(id: string, attachmentId: string): void {
    this.content.removeAttachment(id, attachmentId);
  }

  /** Answers the new note's id. */
  addNote(id: string): string | undefined {
    return this.content.addNote(id);
  }

  loadNote(id: string, noteId: string): Promise<string> {
    return this.content.loadNote(id, noteId);
  }

  setNote(id: string, noteId: string, text: string): void {
    this.content.setNote(id, noteId, text);
  }

  finishNote(id: string, noteId: string, text: string): void {
    this.content.finishNote(id, noteId, text);
  }

  // Groups

  regroup(): void {
    this.grouping.regroup();
  }

  /** Until the move ends, groups are shown as they would form but are neither saved nor recorded. */
  beginMove(ids: Iterable<string>): void {
    this.grouping.beginMove(ids);
  }

  endMove(): void {
    this.grouping.endMove();
  }

  renameGroup(groupId: string, title: string): void {
    this.groupTitles.rename(groupId, title);
  }

  titleAddedGroup(cardId: string, title: string): void {
    this.groupTitles.titleAdded(cardId, title);
  }

  // Focus

  get nowIds(): readonly string[] {
    return this.focus.ids;
  }

  get nowCapacity(): number {
    return this.focus.limit();
  }

  setNow(ids: Iterable<string>, add: boolean): void {
    if (add) this.focus.add(ids);
    else this.focus.remove(ids);
  }

  replaceInNow(oldId: string, newId: string): void {
    this.focus.swap(oldId, newId);
  }

  moveInNow(id: string, index: number): void {
    this.focus.move(id, index);
  }

  replaceNow(ids: readonly string[], persist = true): void {
    this.focus.replace(ids, persist);
  }

  // Labels and arrows

  get ink(): Ink {
    return this.scene.ink;
  }

  setInk(ink: Ink, label: string, key?: string): void {
    this.inkEdits.edit(ink, label, key);
  }

  replaceInk(ink: Ink): void {
    this.inkEdits.replace(ink);
  }

  dropInkOf(cardId: string): void {
    this.inkEdits.dropArrowsOf(cardId);
  }

  // Undo

  get canUndo(): boolean {
    return this.steps.history.canUndo;
  }

  get canRedo(): boolean {
    return this.steps.history.canRedo;
  }

  get undoLabel(): string | undefined {
    return this.steps.history.undoLabel;
  }

  get redoLabel(): string | undefined {
    return this.steps.history.redoLabel;
  }

  undo(): void {
    this.undoing.undo();
  }

  redo(): void {
    this.undoing.redo();
  }

  /** Undoes only a step that changed this card and nothing else, and answers whether it did. */
  undoWithin(id: string): boolean {
    return this.undoing.undoWithin(id);
  }

  redoWithin(id: string): boolean {
    return this.undoing.redoWithin(id);
  }

  recordStep(label: string, changes: CardChange[]): void {
    this.steps.record({ label, changes });
  }

  /** Settles a move, and makes the next change a step of its own. */
  endGesture(): void {
    this.endMove();
    this.steps.history.endGesture();
  }

  /** For a card that is gone for good. */
  forgetCard(id: string): void {
    this.steps.history.forget(id);
    this.dropInkOf(id);
  }
}
