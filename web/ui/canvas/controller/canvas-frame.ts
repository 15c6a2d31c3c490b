import { type Camera, cardsIntersecting, visibleWorldRect } from "../../../model/camera";
import type { Card } from "../../../model/card";
import type { DetailLevel } from "../../../model/detail-levels";
import { detailLevelFor, hasDomFace } from "../../../model/detail-levels";
import type { Rect } from "../../../model/geometry";
import { rectsOverlap } from "../../../model/geometry";
import type { Scene } from "../../../model/scene";
import { el } from "../../kit/dom";
import type { FaceHost } from "../near/face-host";
import { NearLayer } from "../near/near-layer";
import { CanvasRenderer } from "../paint/canvas-renderer";
import { CoverCache } from "../paint/cover-cache";
import type { CoverImage } from "../paint/cover-image";
import { restingDoneMark } from "../paint/done-mark";
import { faceKind } from "../paint/face-layout";
import { FractionalPan } from "../paint/fractional-pan";
import type { RenderResult, RenderState } from "../paint/render-state";
import type { Board } from "./board";
import type { CameraRig } from "./camera-rig";
import type { CardMotion } from "./card-motion";
import type { CardSelection } from "./card-selection";
import type { Grouping } from "./grouping";
import type { Highlights } from "./highlights";

export interface CanvasOptions {
  /** Gives every card this level, whatever its size on screen. */
  detailLevel?: DetailLevel;
  transparent?: boolean;
}

export interface FrameSources {
  board: Board;
  rig: CameraRig;
  selection: CardSelection;
  highlights: Highlights;
  motion: CardMotion;
  grouping: Grouping;
  invalidate(): void;
}

/** Paints frames, and answers questions about the last one. */
export class CanvasFrame {
  readonly canvas = el("canvas", "world-layer");
  readonly nearLayer: NearLayer;
  readonly covers: CoverCache;
  /** Flat cards first, lifted ones last, so that a lifted card wins every hit test. */
  visible: readonly Card[] = [];
  stats: RenderResult = { cardsDrawn: 0, groupsDrawn: 0, drawMs: 0, handles: [], ink: { labels: [], stubs: [] } };

  private readonly renderer: CanvasRenderer;
  private readonly liftRenderer: CanvasRenderer;
  /** Kept while a card is off screen, so that it comes back with the same hysteresis. */
  private readonly levels = new Map<string, DetailLevel>();
  /** The cards whose level holds for the zoom and the cards of `levelsFor`: a pan or a move needs levels only for new or changed ones. */
  private readonly levelled = new Set<string>();
  private levelsFor: { zoom: number; revision: number } | undefined;
  private readonly fractionalPan: FractionalPan;
  private frameCovers: ReadonlyMap<string, CoverImage> = new Map();
  private paintedRect: Rect = { x: 0, y: 0, w: 0, h: 0 };
  private dpr = 0;

  constructor(
    private readonly root: HTMLElement,
    host: FaceHost,
    private readonly sources: FrameSources,
    private readonly options: CanvasOptions,
  ) {
    const liftCanvas = el("canvas", "lift-layer");
    root.append(this.canvas);
    this.renderer = new CanvasRenderer(this.canvas, { ...options, invalidate: sources.invalidate });
    this.liftRenderer = new CanvasRenderer(liftCanvas, { transparent: true });
    this.nearLayer = new NearLayer(root, host, sources.invalidate, liftCanvas);
    this.covers = new CoverCache(sources.invalidate);
    this.fractionalPan = new FractionalPan(sources.invalidate);
  }

  /** Answers whether the size changed, which leaves the canvases blank until they are painted. */
  syncViewport(): boolean {
    const { rig } = this.sources;
    const viewport = { widthPx: Math.max(1, this.root.clientWidth), heightPx: Math.max(1, this.root.clientHeight) };
    const sameSize = viewport.widthPx === rig.viewport.widthPx && viewport.heightPx === rig.viewport.heightPx;
    if (sameSize && this.dpr === devicePixelRatio) return false;
    rig.viewport = viewport;
    this.dpr = devicePixelRatio;
    this.renderer.resize(viewport, this.dpr);
    this.liftRenderer.resize(viewport, this.dpr);
    return true;
  }

  paint(timeMs: number): void {
    const { board, rig, motion } = this.sources;
    if (this.dpr !== devicePixelRatio) this.syncViewport();
    rig.advance(timeMs);
    motion.advanceLifts(this.heldIds(), timeMs);
    const travelling = motion.advanceTweens(timeMs);

    const camera = this.fractionalPan.shown(rig.camera, this.dpr);
    this.paintedRect = visibleWorldRect(camera, rig.viewport);
    const inView = cardsIntersecting(board.cardsWith(travelling), this.paintedRect);
    const lifted = motion.lifts.size > 0 ? inView.filter(({ id }) => motion.lifts.has(id)) : [];
    const flat = lifted.length > 0 ? inView.filter(({ id }) => !motion.lifts.has(id)) : inView;
    this.visible = lifted.length > 0 ? flat.concat(lifted) : flat;
    const levelsChanged = this.updateLevels(travelling.length > 0);
    this.frameCovers = this.covers.forFrame(this.visible, this.levels, rig.camera.zoom);

    const scene = sceneShowing(board.scene, travelling);
    const state = this.renderState(timeMs, camera, scene, flat, lifted, levelsChanged);
    const world = this.renderer.render(state);
    const liftedStubs = this.liftRenderer.renderLifted({ ...state, visible: lifted });
    this.stats = {
      ...world,
      cardsDrawn: world.cardsDrawn + lifted.length,
      ink: { labels: world.ink.labels, stubs: [...liftedStubs, ...world.ink.stubs] },
    };
    this.updateFaces(state);
    if (this.isPulsing()) this.sources.invalidate();
  }

  /** Nothing for a card that is off screen. */
  levelOf(id: string): DetailLevel | undefined {
    const card = this.sources.board.get(id);
    const inView = card && rectsOverlap(this.sources.motion.shownRect(card), this.paintedRect);
    return inView ? this.levels.get(id) : undefined;
  }

  showsTitle(id: string): boolean {
    const card = this.sources.board.get(id);
    const level = this.levelOf(id);
    if (!card || !level) return false;
    if (hasDomFace(level)) return true;
    const { zoom } = this.sources.rig.camera;
    return !this.frameCovers.has(id) && faceKind(card.rect.w * zoom, card.rect.h * zoom) === "title";
  }

  forgetCard(id: string): void {
    this.levels.delete(id);
    this.levelled.delete(id);
  }

  clear(): void {
    this.levels.clear();
    this.levelled.clear();
    this.covers.clear();
    this.visible = [];
  }

  private heldIds(): ReadonlySet<string> {
    const { board, selection, highlights, grouping } = this.sources;
    const { draggingGroupId } = highlights.state;
    if (draggingGroupId === null) return selection.ids;
    return new Set([
      ...selection.ids,
      ...(grouping.movingIds ?? board.scene.groups.get(draggingGroupId)?.cardIds ?? []),
    ]);
  }

  /** Answers whether a card that had a level took another. */
  private updateLevels(travelling: boolean): boolean {
    const { zoom } = this.sources.rig.camera;
    const { revision } = this.sources.board;
    const since = this.levelsFor?.zoom === zoom ? this.sources.board.changedSince(this.levelsFor.revision) : undefined;
    if (travelling || !since) this.levelled.clear();
    else for (const id of since) this.levelled.delete(id);
    this.levelsFor = travelling ? undefined : { zoom, revision };
    let changed = false;
    for (const { id, rect } of this.visible) {
      if (this.levelled.has(id)) continue;
      const last = this.levels.get(id);
      const level = this.options.detailLevel ?? detailLevelFor(rect, zoom, last);
      if (level !== last) {
        this.levels.set(id, level);
        changed ||= last !== undefined;
      }
      if (!travelling) this.levelled.add(id);
    }
    return changed;
  }

  private renderState(
    timeMs: number,
    camera: Camera,
    scene: Scene,
    flat: readonly Card[],
    lifted: readonly Card[],
    levelsChanged: boolean,
  ): RenderState {
    const { board, rig, selection, highlights, motion, grouping } = this.sources;
    const { hoverId, inkView, draggingGroupId } = highlights.state;
    return {
      ...highlights.state,
      scene,
      sceneRevision: board.revision,
      cardsChangedSince: (revision) => board.changedSince(revision),
      camera,
      viewport: rig.viewport,
      visible: flat,
      detailLevels: this.levels,
      levelsChanged,
      lift: new Map(lifted.map(({ id }) => [id, motion.lifts.amount(id, timeMs)])),
      liftShared: motion.lifts.size > 1,
      draggingGroupId: draggingGroupId && grouping.successorOf(draggingGroupId),
      nowIds: new Set(scene.now),
      ink: scene.ink,
      raisedCardIds: new Set([...selection.ids, ...(hoverId ? [hoverId] : []), ...(inkView.raisedCardIds ?? [])]),
      covers: this.frameCovers,
      coversVersion: this.covers.version,
      nowMs: motion.isReduced ? 0 : timeMs,
      doneMarks: motion.advanceDoneMarks(timeMs),
    };
  }

  private updateFaces({ camera, viewport, lift, nowIds, outIds, doneMarks }: RenderState): void {
    const faceLevelOf = (id: string) => {
      const level = this.levels.get(id);
      return level === "summary" || level === "near" ? level : undefined;
    };
    const doneMarkOf = (id: string) => doneMarks.get(id) ?? restingDoneMark;
    this.nearLayer.update(
      this.visible,
      faceLevelOf,
      (id) => lift.has(id),
      camera,
      viewport,
      nowIds,
      outIds,
      doneMarkOf,
    );
  }

  private isPulsing(): boolean {
    const { highlights, motion } = this.sources;
    return !motion.isReduced && [...highlights.state.resolvingIds].some((id) => this.levelOf(id));
  }
}

/** Lets arrows and group outlines follow the cards that are on their way. */
function sceneShowing(scene: Scene, travelling: readonly Card[]): Scene {
  if (travelling.length === 0) return scene;
  const cards = new Map(scene.cards);
  for (const card of travelling) cards.set(card.id, card);
  return { ...scene, cards };
}
