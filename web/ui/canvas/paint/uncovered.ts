import type { Rect } from "../../../model/geometry";

/** The parts of the w × h viewport outside `rect`, grown to whole pixels so that no seam shows: up to four strips. */
export function uncovered(rect: Rect, w: number, h: number): Rect[] {
  const left = Math.max(0, Math.min(w, Math.ceil(rect.x)));
  const right = Math.max(left, Math.min(w, Math.floor(rect.x + rect.w)));
  const top = Math.max(0, Math.min(h, Math.ceil(rect.y)));
  const bottom = Math.max(top, Math.min(h, Math.floor(rect.y + rect.h)));
  const strips = [
    { x: 0, y: 0, w, h: top },
    { x: 0, y: bottom, w, h: h - bottom },
    { x: 0, y: top, w: left, h: bottom - top },
    { x: right, y: top, w: w - right, h: bottom - top },
  ];
  return strips.filter((strip) => strip.w > 0 && strip.h > 0);
}

/** How far inside a card's rounded edge its opaque body is sure to cover every pixel whole. */
const coveredInsetPx = 1;

/** In device pixels, the part of the canvas that a card's body covers whole; nothing when it covers none. */
export function bodyInside(r: Rect, radius: number, dpr: number, width: number, height: number): Rect | undefined {
  const inset = radius + coveredInsetPx;
  const left = Math.max(0, Math.ceil((r.x + inset) * dpr));
  const top = Math.max(0, Math.ceil((r.y + inset) * dpr));
  const right = Math.min(width, Math.floor((r.x + r.w - inset) * dpr));
  const bottom = Math.min(height, Math.floor((r.y + r.h - inset) * dpr));
  return right > left && bottom > top ? { x: left, y: top, w: right - left, h: bottom - top } : undefined;
}
