import type { Rect } from "../../../model/geometry";
import type { TextCache } from "./text-cache";

/** What every drawing operation works on. Lengths are CSS pixels, except those of shadows, which need `dpr`. */
export interface Surface {
  readonly ctx: CanvasRenderingContext2D;
  readonly text: TextCache;
  dpr: number;
  /** Takes none of the shortcuts that only save time: the picture that they must leave unchanged. */
  readonly plain?: boolean;
  /** This frame paints only strips of the canvas, which already bound what a blurred shadow costs. */
  inStrips?: boolean;
}

export const fullTurn = 2 * Math.PI;

export function context2d(canvas: HTMLCanvasElement, alpha: boolean): CanvasRenderingContext2D {
  const ctx = canvas.getContext("2d", { alpha });
  if (!ctx) throw new Error("Canvas2D is not available");
  return ctx;
}

/** Starts a new path: the rounded rectangle, grown on every side and in its radius by `grow`. */
export function traceRounded(ctx: CanvasRenderingContext2D, r: Rect, radius: number, grow = 0): void {
  ctx.beginPath();
  ctx.roundRect(r.x - grow, r.y - grow, r.w + 2 * grow, r.h + 2 * grow, Math.max(0, radius + grow));
}

export function fillPath(ctx: CanvasRenderingContext2D, colour: string, rule?: CanvasFillRule): void {
  ctx.fillStyle = colour;
  ctx.fill(rule ?? "nonzero");
}

export function strokePath(ctx: CanvasRenderingContext2D, colour: string, width: number): void {
  ctx.strokeStyle = colour;
  ctx.lineWidth = width;
  ctx.stroke();
}

/** Strokes with round caps and joins, and leaves the plain ones in force again. */
export function strokeRound(ctx: CanvasRenderingContext2D, colour: string, width: number, path?: Path2D): void {
  ctx.strokeStyle = colour;
  ctx.lineWidth = width;
  ctx.lineCap = "round";
  ctx.lineJoin = "round";
  if (path) ctx.stroke(path);
  else ctx.stroke();
  ctx.lineCap = "butt";
  ctx.lineJoin = "miter";
}

export function strokeDashed(
  ctx: CanvasRenderingContext2D,
  colour: string,
  width: number,
  dash: readonly number[],
): void {
  ctx.setLineDash(dash);
  strokePath(ctx, colour, width);
  ctx.setLineDash([]);
}

/** Sets how the texts that follow are drawn; their font is set through the `TextCache`. */
export function setTextStyle(
  ctx: CanvasRenderingContext2D,
  colour: string,
  align: CanvasTextAlign,
  baseline: CanvasTextBaseline,
): void {
  ctx.fillStyle = colour;
  ctx.textAlign = align;
  ctx.textBaseline = baseline;
}

/** Clips to the rectangles, given in device pixels, and leaves the transform as it was; the caller restores. */
export function clipToDevice(ctx: CanvasRenderingContext2D, rects: readonly Rect[]): void {
  const transform = ctx.getTransform();
  ctx.save();
  ctx.setTransform(1, 0, 0, 1, 0, 0);
  ctx.beginPath();
  for (const { x, y, w, h } of rects) ctx.rect(x, y, w, h);
  ctx.clip();
  ctx.setTransform(transform);
}
