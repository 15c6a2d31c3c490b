import type { ViewInsets, Viewport } from "../../model/camera";
import type { Point, Rect, Size } from "../../model/geometry";

/** Floating things keep this far from the edges of the stage or the window. */
export const EDGE_MARGIN = 8;

export type Side = "top" | "bottom" | "left" | "right";

const OPPOSITE: Record<Side, Side> = { top: "bottom", bottom: "top", left: "right", right: "left" };

/** Keeps a span inside the room by the margin; one too long for that keeps its start. */
export function keepInside(start: number, length: number, room: number): number {
  return Math.max(EDGE_MARGIN, Math.min(start, room - length - EDGE_MARGIN));
}

export function placeInside(at: Point, size: Size, room: Size): Point {
  return { x: keepInside(at.x, size.w, room.w), y: keepInside(at.y, size.h, room.h) };
}

/** The left edge of something centred on the anchor and kept inside the room. */
export function centredLeft(anchor: Rect, width: number, room: Size): number {
  return keepInside(anchor.x + (anchor.w - width) / 2, width, room.w);
}

/** The place on one side of the anchor, centred along that side. It may leave the room only away from the anchor. */
export function placeOnSide(anchor: Rect, size: Size, room: Size, side: Side, gap: number): Point {
  if (side === "top" || side === "bottom") {
    return {
      x: centredLeft(anchor, size.w, room),
      y: side === "top" ? anchor.y - gap - size.h : anchor.y + anchor.h + gap,
    };
  }
  return {
    x: side === "left" ? anchor.x - gap - size.w : anchor.x + anchor.w + gap,
    y: keepInside(anchor.y + (anchor.h - size.h) / 2, size.h, room.h),
  };
}

export function fitsOnSide(anchor: Rect, size: Size, room: Size, side: Side, gap: number): boolean {
  const free = {
    top: anchor.y,
    bottom: room.h - anchor.y - anchor.h,
    left: anchor.x,
    right: room.w - anchor.x - anchor.w,
  };
  return free[side] >= gap + (side === "top" || side === "bottom" ? size.h : size.w) + EDGE_MARGIN;
}

export function oppositeSide(side: Side): Side {
  return OPPOSITE[side];
}

/** The part of the stage that the side panels leave uncovered. */
export function freeStrip({ widthPx, heightPx }: Viewport, { leftPx, rightPx }: ViewInsets): Rect {
  return { x: leftPx, y: 0, w: Math.max(0, widthPx - leftPx - rightPx), h: heightPx };
}

/** Above the anchor whatever happens: where the room ends it stays at the top and covers the anchor. */
export function placeAbove(anchor: Rect, size: Size, room: Size, gap: number): Point {
  const { x, y } = placeOnSide(anchor, size, room, "top", gap);
  return { x, y: Math.max(EDGE_MARGIN, y) };
}

/** On the preferred side of the anchor where that fits, else on the opposite side; always inside the room. */
export function placeBeside(anchor: Rect, size: Size, room: Size, preferred: Side, gap: number): Point {
  const side = fitsOnSide(anchor, size, room, preferred, gap) ? preferred : OPPOSITE[preferred];
  return placeInside(placeOnSide(anchor, size, room, side, gap), size, room);
}

/** Reads layout, so within a frame call it before anything is written. */
export function sizeOf(element: HTMLElement): Size {
  return { w: element.offsetWidth, h: element.offsetHeight };
}

/** Sets `left` and `top` in whole pixels, which keeps text crisp, and writes only what changed. */
export function moveTo({ style }: HTMLElement, at: Point): void {
  const [left, top] = [`${Math.round(at.x)}px`, `${Math.round(at.y)}px`];
  if (style.left !== left) style.left = left;
  if (style.top !== top) style.top = top;
}
