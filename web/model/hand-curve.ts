/** The hand-drawn look of an arrow, the same in every frame, and the distances that hit-test it. */
import { clamp, distance, lerp, type Point, type Segment } from "./geometry";

const BOW = { ofLength: 0.1, max: 0.75 };
const JITTER = { ofLength: 0.05, ofWidth: 2.2 };
const HEAD = { ofWidth: 4.2, maxOfLength: 0.45, halfAngle: 0.5, angleJitter: 0.12 };

/** A cubic Bézier curve and the ends of the two barbs at `to`. */
export interface HandCurve {
  from: Point;
  control1: Point;
  control2: Point;
  to: Point;
  head: [Point, Point];
}

/** Numbers in [-0.5, 0.5): the FNV-1a hash of the seed, stirred by the MurmurHash3 finaliser at each call. */
export function seededJitter(seed: string): () => number {
  let state = 2166136261;
  for (let index = 0; index < seed.length; index++) state = Math.imul(state ^ seed.charCodeAt(index), 16777619);
  return () => {
    state = Math.imul(state ^ (state >>> 15), 2246822507);
    state = Math.imul(state ^ (state >>> 13), 3266489909);
    state ^= state >>> 16;
    return (state >>> 0) / 2 ** 32 - 0.5;
  };
}

export function handCurve(
  { from, to }: Segment,
  seed: string,
  width: number,
  bowed: boolean,
  minimumHead: number,
): HandCurve {
  const dx = to.x - from.x;
  const dy = to.y - from.y;
  const length = Math.hypot(dx, dy) || 1;
  const random = seededJitter(seed);

  const bow = bowed ? Math.min(length * BOW.ofLength, BOW.max) : 0;
  const jitter = Math.min(length * JITTER.ofLength, width * JITTER.ofWidth);
  const control = (share: number): Point => {
    const aside = (bow + random() * jitter) / length;
    return { x: from.x + dx * share - dy * aside, y: from.y + dy * share + dx * aside };
  };
  const control1 = control(1 / 3);
  const control2 = control(2 / 3);

  const heading = Math.atan2(to.y - control2.y, to.x - control2.x);
  const headLength = Math.min(Math.max(width * HEAD.ofWidth, minimumHead), length * HEAD.maxOfLength);
  const barb = (side: 1 | -1): Point => {
    const angle = heading + side * (HEAD.halfAngle + random() * HEAD.angleJitter);
    return { x: to.x - headLength * Math.cos(angle), y: to.y - headLength * Math.sin(angle) };
  };
  return { from, control1, control2, to, head: [barb(1), barb(-1)] };
}

/** The ends of `pieces` equal steps along the curve: one point more than pieces. */
export function curvePoints({ from, control1, control2, to }: HandCurve, pieces: number): Point[] {
  return Array.from({ length: pieces + 1 }, (_, step) => {
    const t = step / pieces;
    const u = 1 - t;
    const at = (axis: "x" | "y") =>
      u ** 3 * from[axis] + 3 * u * u * t * control1[axis] + 3 * u * t * t * control2[axis] + t ** 3 * to[axis];
    return { x: at("x"), y: at("y") };
  });
}

export function distanceToSegment(point: Point, a: Point, b: Point): number {
  const dx = b.x - a.x;
  const dy = b.y - a.y;
  const squared = dx * dx + dy * dy;
  const t = squared === 0 ? 0 : clamp(((point.x - a.x) * dx + (point.y - a.y) * dy) / squared, 0, 1);
  return distance(point, { x: lerp(a.x, b.x, t), y: lerp(a.y, b.y, t) });
}

/** Infinity for fewer than two points. */
export function distanceToPolyline(point: Point, points: readonly Point[]): number {
  let nearest = Infinity;
  let previous: Point | undefined;
  for (const next of points) {
    if (previous) nearest = Math.min(nearest, distanceToSegment(point, previous, next));
    previous = next;
  }
  return nearest;
}
