/** The smooth zoom-and-pan path of van Wijk and Nuij, whose names the variables keep. */
import type { Camera, Viewport } from "./camera";
import { clamp, distance, lerp } from "./geometry";

const RHO = Math.SQRT2;
const DURATION_MS = { perLength: 380, min: 320, max: 1100 };
/** Centres closer than this make the fly a pure zoom. */
const SAME_CENTRE_WORLD = 1e-6;

export interface FlyPath {
  durationMs: number;
  /** The camera for a progress from 0 to 1. Both ends are the very cameras given. */
  at(progress: number): Camera;
}

/** A path's length, and at each position the share of the way travelled and the visible world width. */
interface Course {
  length: number;
  at(position: number): { travelled: number; width: number };
}

export function easeInOutCubic(t: number): number {
  return t < 0.5 ? 4 * t ** 3 : 1 - (2 - 2 * t) ** 3 / 2;
}

function zoomCourse(w0: number, w1: number): Course {
  const growth = Math.log(w1 / w0);
  return { length: growth / RHO, at: (s) => ({ travelled: s, width: w0 * Math.exp(growth * s) }) };
}

function panCourse(w0: number, w1: number, d: number): Course {
  // -asinh(b) is ln(√(b² + 1) - b) without its cancellation, which gives NaN for a deep zoom with a tiny pan.
  const r0 = -Math.asinh((w1 * w1 - w0 * w0 + 4 * d * d) / (4 * w0 * d));
  const r1 = -Math.asinh((w1 * w1 - w0 * w0 - 4 * d * d) / (4 * w1 * d));
  return {
    length: (r1 - r0) / RHO,
    at(s) {
      const r = lerp(r0, r1, s);
      return {
        travelled: (w0 * Math.sinh(r - r0)) / (2 * d * Math.cosh(r)),
        width: (w0 * Math.cosh(r0)) / Math.cosh(r),
      };
    },
  };
}

export function flyPath(from: Camera, to: Camera, { widthPx }: Viewport): FlyPath {
  const w0 = widthPx / from.zoom;
  const w1 = widthPx / to.zoom;
  const d = distance(from, to);
  const course = d < SAME_CENTRE_WORLD ? zoomCourse(w0, w1) : panCourse(w0, w1, d);
  return {
    durationMs: clamp(Math.abs(course.length) * DURATION_MS.perLength, DURATION_MS.min, DURATION_MS.max),
    at(progress) {
      if (progress >= 1) return to;
      if (progress <= 0) return from;
      const { travelled, width } = course.at(progress);
      return { x: lerp(from.x, to.x, travelled), y: lerp(from.y, to.y, travelled), zoom: widthPx / width };
    },
  };
}
