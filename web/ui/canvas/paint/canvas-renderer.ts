import { screenToWorld, type Viewport } from "../../../model/camera";
import type { Card } from "../../../model/card";
import { inflateRect, type Rect, rectsOverlap } from "../../../model/geometry";
import { palette } from "../../theme/theme";
import { drawCard } from "./cards";
import { paintGrid } from "./grid";
import { GroupShapes } from "./group-shapes";
import { drawGroups } from "./groups";
import { arrowsNear, inkContext } from "./ink-context";
import { paintInkOver, paintInkUnder, paintRaisedStubs } from "./ink-painter";
import { PanCopy, type PanStep } from "./pan-copy";
import type { RenderResult, RenderState, StubMark } from "./render-state";
import { context2d, type Surface } from "./surface";
import { TextCache } from "./text-cache";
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
  }

  /** During a pan the last picture moves along, and only the part that comes into view is painted. */
  render(state: RenderState): RenderResult {
    const startedMs = performance.now();
    const { surface, canvas } = this;
    const size = { w: canvas.width, h: canvas.height };
    const step = this.panCopy.step(state, surface.dpr, size);
    // Until this frame is whole, the next one cannot build on it.
    this.panCopy.forget();
    const scaled = step ? undefined : this.zoomStandIn?.step(state, surface.dpr, canvas);
    if (step) this.movePicture(step);
    if (scaled) this.scalePicture(scaled);
    const within = step?.strips ?? scaled?.strips;
    surface.inStrips = within !== undefined;
    // In world units, so that ten thousand cards are tested without mapping each to the screen.
    const { camera, viewport } = state;
    const worldWithin = within?.map((part) => {
      const corner = screenToWorld(camera, viewport, part);
      return inflateRect({ ...corner, w: part.w / camera.zoom, h: part.h / camera.zoom }, cardReachPx / camera.zoom);
    });
    const reaches = (card: Card) => !worldWithin || worldWithin.some((part) => rectsOverlap(card.rect, part));
    try {
      this.beginFrame(state);
      const { groupsDrawn, handles } = drawGroups(surface, state, this.outlines, within);
      const context = inkContext(state);
      const arrows = arrowsNear(context);
      const ink = paintInkUnder(surface, context, arrows);
      for (const card of state.visible) if (reaches(card)) drawCard(surface, state, card);
      paintInkOver(surface, context, arrows);
      const drawMs = performance.now() - startedMs;
      // A scaled picture is no ground for the next frame; a whole one may stand in for the next frames of a zoom.
      if (!scaled) this.panCopy.remember(state, surface.dpr);
      if (!scaled) this.zoomStandIn?.painted(state, surface.dpr, step ? undefined : drawMs);
      return { cardsDrawn: state.visible.length, groupsDrawn, drawMs, handles, ink };
    } finally {
      if (step || scaled) surface.ctx.restore();
    }
  }

  /** Clears the layer once after its last card has settled, and then leaves it untouched. */
  renderLifted(state: RenderState): StubMark[] {
    const mayHaveStubs = state.raisedCardIds.size > 0 && state.ink.arrows.length > 0;
    const mayDraw = state.visible.length > 0 || mayHaveStubs;
    if (!mayDraw && !this.liftedDrawn) return [];
    // A stub too small for its name leaves no mark, but it still has to be cleared away.
    this.liftedDrawn = mayDraw;
    this.beginFrame(state);
    for (const card of state.visible) drawCard(this.surface, state, card);
    return mayHaveStubs ? paintRaisedStubs(this.surface, inkContext(state), state.raisedCardIds) : [];
  }

  /** Leaves a clip to the strips in force, for `render` to restore. */
  private movePicture({ dx, dy, strips }: PanStep): void {
    const { ctx } = this.surface;
    if (dx !== 0 || dy !== 0) {
      ctx.setTransform(1, 0, 0, 1, 0, 0);
      ctx.globalCompositeOperation = "copy";
      ctx.drawImage(this.canvas, dx, dy);
      ctx.globalCompositeOperation = "source-over";
    }
    this.clipTo(strips);
  }

  /** Leaves a clip to the strips that the scaled picture leaves uncovered, for `render` to restore. */
  private scalePicture({ picture, scale, dx, dy, strips }: ZoomStep): void {
    const { ctx } = this.surface;
    ctx.setTransform(scale, 0, 0, scale, dx, dy);
    ctx.drawImage(picture, 0, 0);
    this.clipTo(strips);
  }

  private clipTo(strips: readonly Rect[]): void {
    const { ctx, dpr } = this.surface;
    ctx.save();
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    ctx.beginPath();
    for (const { x, y, w, h } of strips) ctx.rect(x, y, w, h);
    ctx.clip();
  }

  private beginFrame({ camera, viewport }: RenderState): void {
    const { ctx, dpr } = this.surface;
    // The backing store is rounded, so it may be a little larger than the viewport.
    const w = this.canvas.width / dpr;
    const h = this.canvas.height / dpr;
    ctx.setTransform(dpr, 0, 0, dpr, 0, 0);
    if (this.options.transparent) {
      ctx.clearRect(0, 0, w, h);
    } else {
      ctx.fillStyle = palette.ground;
      ctx.fillRect(0, 0, w, h);
      paintGrid(ctx, camera, viewport);
    }
  }
}
