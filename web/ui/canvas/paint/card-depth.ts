// What sets a card off from the ground: its paper edge at rest; its shadow, rim and edge when it is lifted.

import type { Rect } from "../../../model/geometry";
import { palette } from "../../theme/theme";
import { RenderMetrics as M } from "./render-metrics";
import { clipToDevice, fillPath, type Surface, strokePath, traceRounded } from "./surface";
import { bodyInside, uncovered } from "./uncovered";

export const liftReach = Math.max(M.liftHaloWidth, ...M.liftShadows.map(({ offsetY, blur }) => offsetY + 2 * blur));

/** Canvas shadows ignore the transform, so they are given in device pixels. */
function setShadow({ ctx, dpr }: Surface, colour: string, blur: number, offsetY: number): void {
  ctx.shadowColor = colour;
  ctx.shadowBlur = blur * dpr;
  ctx.shadowOffsetY = offsetY * dpr;
}

const clearShadow = (surface: Surface) => setShadow(surface, "transparent", 0, 0);

/**
 * A blurred shadow costs in proportion to the area it is worked out over, and under the card's opaque body, which is
 * painted next, it never shows. So the paper edge of a large card is painted only in the strips of the canvas around
 * the body's inside, each clipped on whole device pixels: none at all when the body covers the canvas.
 */
export function drawPaperEdge(surface: Surface, r: Rect, radius: number, opacity: number, softShadow: boolean): void {
  const { ctx } = surface;
  const strips = softShadow && !surface.plain && !surface.inStrips ? stripsAround(surface, r, radius) : undefined;
  if (strips?.length === 0) return;
  ctx.globalAlpha = opacity;
  if (softShadow) setShadow(surface, palette.cardShadow, M.cardShadowBlur, M.cardShadowOffsetY);
  for (const strip of strips ?? [undefined]) {
    if (strip) clipToDevice(ctx, [strip]);
    traceRounded(ctx, { ...r, y: r.y + M.cardEdge }, radius);
    fillPath(ctx, palette.cardEdge);
    if (strip) ctx.restore();
  }
  if (softShadow) clearShadow(surface);
  ctx.globalAlpha = 1;
}

/** In device pixels; nothing when the body's inside is not on the canvas. */
function stripsAround({ ctx, dpr }: Surface, r: Rect, radius: number): Rect[] | undefined {
  const { width, height } = ctx.canvas;
  const inside = bodyInside(r, radius, dpr, width, height);
  return inside && uncovered(inside, width, height);
}

export function drawLiftShadow(
  surface: Surface,
  r: Rect,
  radius: number,
  lift: number,
  shared: boolean,
  liftedCount: number,
): void {
  const { ctx } = surface;
  ctx.save();
  ctx.globalAlpha = shared ? lift * M.liftSharedStrength : lift;
  if (liftedCount <= M.liftShadowLimit) {
    traceRounded(ctx, r, radius);
    ctx.rect(r.x - liftReach, r.y - liftReach, r.w + 2 * liftReach, r.h + 2 * liftReach);
    ctx.clip("evenodd");
    for (const { offsetY, blur, spread } of M.liftShadows.slice(shared ? 1 : 0)) {
      if (Math.min(r.w, r.h) + 2 * spread <= 0) continue;
      setShadow(surface, palette.liftShadow, blur, offsetY);
      traceRounded(ctx, r, radius, spread);
      // A shadow is only as strong as its shape is opaque; the clip hides the shape itself.
      fillPath(ctx, palette.cardFace);
    }
    clearShadow(surface);
  }
  traceRounded(ctx, r, radius, M.liftHaloWidth);
  fillPath(ctx, palette.liftHalo);
  ctx.restore();
}

/** A bright strip along the top edge. */
export function drawLiftRim(ctx: CanvasRenderingContext2D, r: Rect, radius: number, lift: number): void {
  ctx.save();
  ctx.globalAlpha = lift;
  traceRounded(ctx, r, radius);
  ctx.clip();
  ctx.roundRect(r.x, r.y + M.liftRimWidth, r.w, r.h, radius);
  fillPath(ctx, palette.liftRim, "evenodd");
  ctx.restore();
}

export function drawLiftEdge(ctx: CanvasRenderingContext2D, r: Rect, radius: number, lift: number): void {
  ctx.globalAlpha = lift;
  traceRounded(ctx, r, radius, M.liftEdgeWidth / 2 - M.liftEdgeInside);
  strokePath(ctx, palette.liftEdge, M.liftEdgeWidth);
  ctx.globalAlpha = 1;
}
