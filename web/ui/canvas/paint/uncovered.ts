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
