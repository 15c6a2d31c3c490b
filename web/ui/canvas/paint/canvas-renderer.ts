import { screenToWorld, type Viewport } from "../../../model/camera";
import type { Card } from "../../../model/card";
import { inflateRect, type Rect, rectsOverlap } from "../../../model/geometry";
import { palette } from "../../theme/theme";
import { drawCard } from "./cards";
import { paintGrid } from "./grid";
import { GroupShapes } from "./group-shapes";
import { drawGroups, planGroups } from "./groups";
import { HoverDamage } from "./hover-damage";
import { arrowsNear, inkContext } from "./ink-context";
import { paintInkOver, paintInkUnder, paintRaisedStubs } from "./ink-painter";
import { LiftDamage } from "./lift-damage";
import { PanCopy, type PanStep } from "./pan-copy";
import { PartsCanvas } from "./parts-canvas";
import type { GroupHandle, InkMarks, RenderResult, RenderState, StubMark } from "./render-state";
import { context2d, type Surface } from "./surface";
import { TextCache } from "./text-cache";
import { WorldDamage } from "./world-damage";
import { ZoomStandIn, type ZoomStep } from "./zoom-stand-in";

/** How far a card's paint may reach past its edges: its paper edge and soft shadow, rings and outlines. */
const cardReachPx = 48;

export interface RendererOptions {
  /** Clears the canvas for each frame instead of painting the ground. */
  transparent?: boolean;
  /** Lets a wheel zoom show the last picture scaled, and asks for the exact picture once the zoom rests. */
  invalidate?: () => void;
  /** Paints without the shortcuts that only save time, as the picture that they must equal. */
  plain?: boolean;
}

/** Paints one canvas element: the world layer with `render`, or the layer of lifted cards with `renderLifted`. */
export class CanvasRenderer {
  private readonly surface: Surface;
  private readonly outlines = new GroupShapes();
  private readonly panCopy = new PanCopy();
  private readonly zoomStandIn: ZoomStandIn | undefined;
  private readonly worldDamage = new WorldDamage();
  private readonly hoverDamage = new HoverDamage();
  private readonly liftDamage = new LiftDamage();
  private readonly parts = new PartsCanvas();
  private liftedDrawn = false;

  constructor(
    private readonly canvas: HTMLCanvasElement,
    private readonly options: RendererOptions = {},
  ) {
    const ctx = context2d(canvas, options.transparent ?? false);
    this.surface = { ctx, text: new TextCache(ctx), dpr: 1, plain: options.plain };
    if (options.invalidate) this.zoomStandIn = new ZoomStandIn(options.invalidate);
  }

  resize({ widthPx, heightPx }: Viewport, dpr: number): void {
    this.surface.dpr = dpr;
    this.canvas.width = Math.round(widthPx * dpr);
    this.canvas.height = Math.round(heightPx * dpr);
    this.canvas.style.width = `${widthPx}px`;
    this.canvas.style.height = `${heightPx}px`;
    this.panCopy.forget();
    this.zoomStandIn?.forget();
    this.worldDamage.forget();
    this.hoverDamage.forget();
    this.liftDamage.forget();
    this.parts.release();
  }

  /**
   * During a pan the last picture moves along, and only the part that comes into view is painted; while lifted cards
   * move over the world, or the pointer's hover moves, only the parts of it that they change are painted, aside, and
   * copied over.
   */
  render(state: RenderState): RenderResult {
    const startedMs = performance.now();
    const { surface, canvas } = this;
    const step = this.panCopy.step(state, surface.dpr, { w: canvas.width, h: canvas.height });
    // Until this frame is whole, the next one cannot build on it.
    this.panCopy.forget();
    const scaled = step ? undefined : this.zoomStandIn?.step(state, surface.dpr, canvas);
    const { groupsInView, plans } = planGroups(surface, state, this.outlines);
    const damaged =
      step || scaled
        ? undefined
        : (this.worldDamage.step(state, surface.dpr, plans) ?? this.hoverDamage.step(state, surface.dpr, plans));
    const target = damaged ? this.parts.surfaceLike(canvas, surface) : surface;
    if (step) this.movePicture(step);
    if (scaled) this.scalePicture(scaled);
    const within = step?.strips ?? scaled?.strips ?? damaged;
    target.inStrips = within !== undefined;
    // In world units, so that ten thousand cards are tested without mapping each to the screen.
    const { camera, viewport } = state;
    const worldWithin = within?.map((part) => {
      const corner = screenToWorld(camera, viewport, part);
      return inflateRect({ ...corner, w: part.w / camera.zoom, h: part.h / camera.zoom }, cardReachPx / camera.zoom);
    });
    const reaches = (card: Card) => !worldWithin || worldWithin.some((part) => rectsOverlap(card.rect, part));
    if (within) clipTo(target, within);
    let handles: GroupHandle[];
    let ink: InkMarks;
    try {
      this.beginFrame(target, state);
      handles = drawGroups(target, state, plans, within);
      const context = inkContext(state);
      const arrows = arrowsNear(context);
      ink = paintInkUnder(target, context, arrows);
      for (const card of state.visible) if (reaches(card)) drawCard(target, state, card);
      paintInkOver(target, context, arrows);
    } finally {
      if (within) target.ctx.restore();
    }
    if (damaged) this.parts.copyOnto(surface.ctx, damaged, surface.dpr);
    else this.parts.release();
    const drawMs = performance.now() - startedMs;
    // A scaled picture is no ground for the next frame; a whole one may stand in for the next frames of a zoom.
    if (!scaled) this.panCopy.remember(state, surface.dpr);
    if (!scaled) this.zoomStandIn?.painted(state, surface.dpr, step || damaged ? undefined : drawMs);
    if (scaled) {
      this.worldDamage.forget();
      this.hoverDamage.forget();
    } else {
      this.worldDamage.remember(state, surface.dpr, plans);
      this.hoverDamage.remember(state, surface.dpr);
    }
    return { cardsDrawn: state.visible.length, groupsDrawn: groupsInView, drawMs, handles, ink };
  }

  /** Clears the layer once after its last card has settled, and then leaves it untouched. */
  renderLifted(state: RenderState): StubMark[] {
    const mayHaveStubs = state.raisedCardIds.size > 0 && state.ink.arrows.length > 0;
    const mayDraw = state.visible.length > 0 || mayHaveStubs;
    if (!mayDraw && !this.liftedDrawn) return [];
    // A stub too small for its name leaves no mark, but it still has to be cleared away.
    this.liftedDrawn = mayDraw;
    const { surface } = this;
    const parts = this.liftDamage.step(state, mayHaveStubs, surface.dpr);
    this.beginFrame(surface, state, parts);
    if (parts) clipTo(surface, parts);
    try {
      for (const card of state.visible) drawCard(surface, state, card);
      return mayHaveStubs ? paintRaisedStubs(surface, inkContext(state), state.raisedCardIds) : [];
    } finally {
      if (parts) surface.ctx.restore();
    }
  }

  private movePicture({ dx, dy }: PanStep): void {
    const { ctx } = this.surface;
    if (dx === 0 && dy === 0) return;
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    ctx.globalCompositeOperation = "copy";
    ctx.drawImage(this.canvas, dx, dy);
    ctx.globalCompositeOperation = "source-over";
  }

  private scalePicture({ picture, scale, dx, dy }: ZoomStep): void {
    const { ctx } = this.surface;
    ctx.setTransform(scale, 0, 0, scale, dx, dy);
    ctx.drawImage(picture, 0, 0);
  }

  /** A transparent layer is cleared only in `parts`, when they are given. */
  private beginFrame({ ctx, dpr }: Surface, { camera, viewport }: RenderState, parts?: readonly Rect[]): void {
    // The backing store is rounded, so it may be a little larger than the viewport.
    const w = this.canvas.width / dpr;
    const h = this.canvas.height / dpr;
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    if (this.options.transparent) {
      for (const part of parts ?? [{ x: 0, y: 0, w, h }]) ctx.clearRect(part.x, part.y, part.w, part.h);
    } else {
      ctx.fillStyle = palette.ground;
      ctx.fillRect(0, 0, w, h);
      paintGrid(ctx, camera, viewport);
    }
  }
}

/** Leaves a clip to the strips in force, for the caller to restore. */
function clipTo({ ctx, dpr }: Surface, strips: readonly Rect[]): void {
  ctx.save();
  ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
  ctx.beginPath();
  for (const { x, y, w, h } of strips) ctx.rect(x, y, w, h);
  ctx.clip();
}
