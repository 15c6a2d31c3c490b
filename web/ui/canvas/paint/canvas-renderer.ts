import type { Viewport } from "../../../model/camera";
import { palette } from "../../theme/theme";
import { drawCard } from "./cards";
import { paintGrid } from "./grid";
import { GroupShapes } from "./group-shapes";
import { drawGroups } from "./groups";
import { arrowsNear, inkContext } from "./ink-context";
import { paintInkOver, paintInkUnder, paintRaisedStubs } from "./ink-painter";
import type { RenderResult, RenderState, StubMark } from "./render-state";
import { context2d, type Surface } from "./surface";
import { TextCache } from "./text-cache";

export interface RendererOptions {
  /** Clears the canvas for each frame instead of painting the ground. */
  transparent?: boolean;
}

/** Paints one canvas element: the world layer with `render`, or the layer of lifted cards with `renderLifted`. */
export class CanvasRenderer {
  private readonly surface: Surface;
  private readonly outlines = new GroupShapes();
  private liftedDrawn = false;

  constructor(
    private readonly canvas: HTMLCanvasElement,
    private readonly options: RendererOptions = {},
  ) {
    const ctx = context2d(canvas, options.transparent ?? false);
    this.surface = { ctx, text: new TextCache(ctx), dpr: 1 };
  }

  resize({ widthPx, heightPx }: Viewport, dpr: number): void {
    this.surface.dpr = dpr;
    this.canvas.width = Math.round(widthPx * dpr);
    this.canvas.height = Math.round(heightPx * dpr);
    this.canvas.style.width = `${widthPx}px`;
    this.canvas.style.height = `${heightPx}px`;
  }

  render(state: RenderState): RenderResult {
    const startedMs = performance.now();
    const { surface } = this;
    this.beginFrame(state);
    const { groupsDrawn, handles } = drawGroups(surface, state, this.outlines);
    const context = inkContext(state);
    const arrows = arrowsNear(context);
    const ink = paintInkUnder(surface, context, arrows);
    for (const card of state.visible) drawCard(surface, state, card);
    paintInkOver(surface, context, arrows);
    return { cardsDrawn: state.visible.length, groupsDrawn, drawMs: performance.now() - startedMs, handles, ink };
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
