import type { Camera, ViewInsets, Viewport } from "../../../model/camera";
import {
  cardsIntersecting,
  clampZoom,
  defaultCamera,
  FIT_CARDS_MARGIN,
  rectToScreen,
  topCardAt,
  zoomAbout,
} from "../../../model/camera";
import type { Card } from "../../../model/card";
import { type DetailLevel, zoomForFace } from "../../../model/detail-levels";
import type { Point, Rect } from "../../../model/geometry";
import { containsPoint, containsRect, unionBounds } from "../../../model/geometry";
import type { OutlineStyle } from "../../../model/group-outline";
import type { Scene } from "../../../model/scene";
import { FrameLoop } from "../paint/frame-loop";
import type { GroupHandle, InkMarks, InkView, RenderResult } from "../paint/render-state";
import { Board } from "./board";
import { CameraRig } from "./camera-rig";
import type { CardFace } from "./canvas-events";
import { CanvasHooks } from "./canvas-events";
import type { CanvasFrame } from "./canvas-frame";
import { CardMotion } from "./card-motion";
import { CardSelection } from "./card-selection";
import { Highlights } from "./highlights";

/** The looking side of the controller: camera, selection, pointer and hit tests. Nothing here changes the canvas. */
export abstract class CanvasView extends CanvasHooks {
  /** Asks for one more frame. */
  readonly invalidate = (): void => this.loop.invalidate();

  protected readonly loop = new FrameLoop((timeMs) => {
    this.frame.paint(timeMs);
    this.rig.report();
    this.events.frame.emit();
  });
  protected readonly board = new Board(this.invalidate);
  protected readonly rig = new CameraRig(this.events.cameraChange, this.invalidate);
  protected readonly selection = new CardSelection(this.board, this.invalidate);
  protected readonly highlights = new Highlights(this.invalidate);
  protected readonly motion = new CardMotion(this.board, this.invalidate);
  protected abstract readonly frame: CanvasFrame;
  private pointerScreen: Point | null = null;

  get scene(): Scene {
    return this.board.scene;
  }

  get canvasElement(): HTMLCanvasElement {
    return this.frame.canvas;
  }

  get cardLayerElement(): HTMLElement {
    return this.frame.nearLayer.element;
  }

  // Camera

  get camera(): Camera {
    return this.rig.camera;
  }

  get viewport(): Viewport {
    return this.rig.viewport;
  }

  setCamera(camera: Camera): void {
    this.rig.set(camera);
  }

  /** Every kind of fitting ends here. */
  flyTo(camera: Camera): void {
    this.rig.flyTo(camera);
  }

  /** Flies in or out about the centre of the view. */
  zoomBy(factor: number): void {
    this.flyTo(zoomAbout(this.camera, this.viewport, this.viewCentre, factor));
  }

  fitAll(): void {
    const bounds = boundsOf(this.board.cards);
    if (bounds) this.fitRect(bounds);
  }

  fitCard(id: string): void {
    this.fitCards([id]);
  }

  fitCards(ids: Iterable<string>): void {
    const bounds = boundsOf(this.board.pick(ids));
    if (bounds) this.fitRect(bounds, FIT_CARDS_MARGIN);
  }

  fitRect(rect: Rect, margin?: number): void {
    this.flyTo(this.rig.fitted(rect, margin));
  }

  zoomToFit(rect: Rect, margin?: number): number {
    return this.rig.fitted(rect, margin).zoom;
  }

  /** Keeps fitting clear of a side panel. */
  get viewInsets(): ViewInsets {
    return this.rig.insets;
  }

  setViewInset(side: "left" | "right", px: number): void {
    this.rig.setInset(side, px);
  }

  // Selection

  /** The current card. A card that was just added is current without being selected. */
  get selectedId(): string | null {
    return this.selection.currentId;
  }

  get selectedIds(): ReadonlySet<string> {
    return this.selection.ids;
  }

  select(id: string | null): void {
    this.selection.set(id === null ? [] : [id], id);
  }

  toggleSelect(id: string): void {
    this.selection.toggle(id);
  }

  setSelection(ids: Iterable<string>, current?: string | null): void {
    this.selection.set(ids, current);
  }

  selectAll(): void {
    this.selection.set(this.scene.order, this.selectedId);
  }

  cardsIn(worldRect: Rect): Card[] {
    return cardsIntersecting(this.board.cards, worldRect);
  }

  // Highlights

  get hoverId(): string | null {
    return this.highlights.state.hoverId;
  }

  get hoverGroupId(): string | null {
    return this.highlights.state.hoverGroupId;
  }

  get inkView(): InkView {
    return this.highlights.state.inkView;
  }

  setHover(id: string | null): void {
    this.highlights.set("hoverId", id);
  }

  setHoverGroup(groupId: string | null): void {
    this.highlights.set("hoverGroupId", groupId);
  }

  setDraggingGroup(groupId: string | null): void {
    this.highlights.set("draggingGroupId", groupId);
  }

  setRenamingGroup(groupId: string | null): void {
    this.highlights.set("renamingGroupId", groupId);
  }

  setDropTarget(id: string | null): void {
    this.highlights.set("dropTargetId", id);
  }

  setOutIds(ids: Iterable<string>): void {
    this.highlights.set("outIds", new Set(ids));
  }

  setGroupOutlineStyle(style: OutlineStyle): void {
    this.highlights.set("groupOutlineStyle", style);
  }

  setInkView(view: InkView): void {
    this.highlights.set("inkView", view);
  }

  setResolving(id: string, on: boolean): void {
    this.highlights.setResolving(id, on);
  }

  setResizing(id: string, on: boolean): void {
    this.highlights.set("resizingId", on ? id : null);
    this.frame.nearLayer.setResizing(on ? id : undefined);
  }

  // The pointer, and what the last frame drew

  get visible(): readonly Card[] {
    return this.frame.visible;
  }

  get lastStats(): RenderResult {
    return this.frame.stats;
  }

  get inkMarks(): InkMarks {
    return this.frame.stats.ink;
  }

  notePointer(point: Point | null): void {
    this.pointerScreen = point;
  }

  /** Where a new card goes: under the pointer, or in the middle of the view when the pointer is elsewhere. */
  placementPoint(): Point {
    return this.rig.toWorld(this.pointerScreen ?? this.viewCentre);
  }

  cardAtScreen(point: Point): Card | undefined {
    return topCardAt(this.visible, this.rig.toWorld(point));
  }

  /** Where the card is drawn on screen, which trails its stored rectangle while it is animated. */
  screenRectOf(card: Card): Rect {
    return rectToScreen(this.camera, this.viewport, this.motion.shownRect(card));
  }

  groupHandle(groupId: string): GroupHandle | undefined {
    return this.lastStats.handles.find(({ id }) => id === groupId);
  }

  /** A caption that lies under a card is not hit. */
  groupHandleAt(point: Point): string | undefined {
    const handle = this.lastStats.handles.findLast(({ rect }) => containsPoint(rect, point));
    return handle && !this.cardAtScreen(point) ? handle.id : undefined;
  }

  detailLevelOf(id: string): DetailLevel | undefined {
    return this.frame.levelOf(id);
  }

  showsTitle(id: string): boolean {
    return this.frame.showsTitle(id);
  }

  // Faces and views of one card

  editUnits(id: string): void {
    if (!this.board.has(id)) return;
    this.approach(id);
    this.frame.nearLayer.editUnits(id);
  }

  editContent(id: string, placeholder?: string): void {
    if (!this.board.has(id)) return;
    this.select(id);
    this.approach(id);
    this.frame.nearLayer.editContent(id, placeholder);
  }

  isWriting(id: string): boolean {
    return this.frame.nearLayer.isWriting(id);
  }

  finishWriting(id: string): void {
    this.frame.nearLayer.finishWriting(id);
  }

  reloadContent(id: string): void {
    this.frame.nearLayer.contentChanged(id);
  }

  openCard(id: string, face: CardFace = "content", newNote = false): void {
    if (this.board.has(id)) this.events.openCard.emit(id, face, newNote);
  }

  openContent(id: string): void {
    if (this.board.has(id)) this.events.openContent.emit(id);
  }

  revealCard(id: string): void {
    if (this.board.has(id)) this.events.revealCard.emit(id);
  }

  findTitle(id: string): void {
    if (this.board.has(id)) this.events.findTitle.emit(id);
  }

  /** Hands over what would otherwise wait for the user or for a frame: the text being written, and the camera. */
  finishPending(): void {
    this.events.finishPending.emit();
    for (const { id } of this.visible) if (this.isWriting(id)) this.finishWriting(id);
    this.rig.land();
  }

  protected resetView(camera: Camera | undefined): void {
    this.frame.clear();
    this.motion.clear();
    this.highlights.clear();
    this.select(null);
    const bounds = boundsOf(this.board.cards);
    this.rig.set(camera ?? (bounds ? this.rig.fitted(bounds) : defaultCamera));
  }

  protected reveal(rects: Rect[]): void {
    const bounds = unionBounds(rects);
    if (bounds && !containsRect(this.rig.visibleRect, bounds)) this.fitRect(bounds, FIT_CARDS_MARGIN);
  }

  private get viewCentre(): Point {
    return { x: this.viewport.widthPx / 2, y: this.viewport.heightPx / 2 };
  }

  /** Fits a card for editing. In a small window, or for a thin card, a plain fit would leave it without a face. */
  private approach(id: string): void {
    const card = this.board.get(id);
    if (!card || this.detailLevelOf(id) === "near") return;
    const camera = this.rig.fitted(card.rect, FIT_CARDS_MARGIN);
    this.flyTo({ ...camera, zoom: Math.max(camera.zoom, clampZoom(zoomForFace(card.rect))) });
  }
}

function boundsOf(cards: readonly Card[]): Rect | undefined {
  return unionBounds(cards.map(({ rect }) => rect));
}
