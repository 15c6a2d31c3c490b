import { type Camera, type Viewport, visibleWorldRect } from "../../../model/camera";
import { inflateRect, type Rect } from "../../../model/geometry";
import { type ArrowEnd, hasReverseTwin, type Ink, type InkArrow } from "../../../model/ink";
import type { RectOf } from "../../../model/ink-geometry";
import { type ArrowLayout, layoutArrow } from "./arrow-layout";
import type { InkView, RenderState } from "./render-state";

/** What the ink painter needs of a frame. */
export interface InkContext {
  ink: Ink;
  overlay: InkView;
  camera: Camera;
  viewport: Viewport;
  rectOf: RectOf;
  titleOf(cardId: string): string;
}

export interface LaidArrow {
  arrow: InkArrow;
  layout: ArrowLayout;
}

/** More than bow, head, stub and stub name together can reach beyond the box around an arrow's ends. */
const reach = { world: 1, widths: 80, px: 50 };

export function inkContext(state: Pick<RenderState, "scene" | "ink" | "inkView" | "camera" | "viewport">): InkContext {
  const { cards } = state.scene;
  return {
    ink: state.ink,
    overlay: state.inkView,
    camera: state.camera,
    viewport: state.viewport,
    rectOf: (cardId) => cards.get(cardId)?.rect,
    titleOf: (cardId) => cards.get(cardId)?.title ?? "",
  };
}

/** The layout with which a stored arrow is painted. */
export function layoutIn({ ink, rectOf, camera }: InkContext, arrow: InkArrow): ArrowLayout | undefined {
  return layoutArrow(arrow, rectOf, camera.zoom, hasReverseTwin(ink, arrow));
}

/** The stored arrows that may show in a part of the world, without the one being redrawn. */
export function arrowsNear(
  context: InkContext,
  area: Rect = visibleWorldRect(context.camera, context.viewport),
  arrows: readonly InkArrow[] = context.ink.arrows,
): LaidArrow[] {
  const near = inflateRect(area, reach.world + reach.px / context.camera.zoom);
  const boxOf = (end: ArrowEnd) =>
    end.kind === "card" ? context.rectOf(end.cardId) : { x: end.x, y: end.y, w: 0, h: 0 };
  const laid: LaidArrow[] = [];
  for (const arrow of arrows) {
    const from = boxOf(arrow.from);
    const to = boxOf(arrow.to);
    if (!from || !to || arrow.id === context.overlay.draft?.id) continue;
    const margin = reach.widths * arrow.widthWorld;
    if (Math.max(from.x + from.w, to.x + to.w) + margin < near.x || Math.min(from.x, to.x) - margin > near.x + near.w)
      continue;
    if (Math.max(from.y + from.h, to.y + to.h) + margin < near.y || Math.min(from.y, to.y) - margin > near.y + near.h)
      continue;
    const layout = layoutIn(context, arrow);
    if (layout) laid.push({ arrow, layout });
  }
  return laid;
}
