// When a card becomes done, a round mark with a tick grows in its centre and travels to its bottom-right corner.

import { easeInOutCubic } from "../../../model/fly-path";
import { clamp, lerp, type Point } from "../../../model/geometry";
import type { DoneMarkPlace } from "./face-layout";

export interface DoneMarkMotion {
  /** The mark's opacity. */
  shown: number;
  scale: number;
  /** How much of the tick is drawn. */
  tick: number;
  /** How far the mark has come from the centre to the corner. */
  travel: number;
}

export const doneMarkDurationMs = 1190;
export const restingDoneMark: DoneMarkMotion = { shown: 1, scale: 1, tick: 1, travel: 1 };

/** The mark is drawn in a square box of `size` units. */
export const doneMarkShape = { size: 48, radius: 21, tickPath: "M14.5 25l6.5 6.5L34 17.5" } as const;

const tickStart = { x: 14.5, y: 25 };
const tickCorner = { x: 21, y: 31.5 };
const tickEnd = { x: 34, y: 17.5 };
const startScale = 0.4;
const startSize = { ofResting: 2.4, ofSide: 0.6 };

export function doneMarkMotion(elapsedMs: number): DoneMarkMotion {
  if (elapsedMs >= doneMarkDurationMs) return restingDoneMark;
  const phase = (startMs: number, durationMs: number) => clamp((elapsedMs - startMs) / durationMs, 0, 1);
  return {
    shown: phase(0, 140),
    scale: lerp(startScale, 1, overshoot(phase(0, 360))),
    tick: 1 - (1 - phase(200, 300)) ** 3,
    travel: easeInOutCubic(phase(850, 340)),
  };
}

const overshoot = (t: number) => 1 + 2.9 * (t - 1) ** 3 + 1.9 * (t - 1) ** 2;

/** The mark's centre, from the top-left corner of a face of `w` × `h` pixels, and its size. */
export function doneMarkPlacement(
  { sizePx, insetPx }: DoneMarkPlace,
  w: number,
  h: number,
  { travel, scale }: DoneMarkMotion,
): Point & { sizePx: number } {
  const startPx = Math.max(sizePx, Math.min(startSize.ofResting * sizePx, startSize.ofSide * Math.min(w, h)));
  return {
    x: lerp(w / 2, w - insetPx - sizePx / 2, travel),
    y: lerp(h / 2, h - insetPx - sizePx / 2, travel),
    sizePx: lerp(startPx, sizePx, travel) * scale,
  };
}

/** The first `fraction` of the tick's length, in the mark's box. */
export function tickPolyline(fraction: number): Point[] {
  const down = Math.hypot(tickCorner.x - tickStart.x, tickCorner.y - tickStart.y);
  const up = Math.hypot(tickEnd.x - tickCorner.x, tickEnd.y - tickCorner.y);
  const length = clamp(fraction, 0, 1) * (down + up);
  if (length === 0) return [];
  const along = (from: Point, to: Point, t: number) => ({ x: lerp(from.x, to.x, t), y: lerp(from.y, to.y, t) });
  if (length < down) return [tickStart, along(tickStart, tickCorner, length / down)];
  return [tickStart, tickCorner, along(tickCorner, tickEnd, (length - down) / up)];
}
