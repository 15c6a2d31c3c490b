/** Where an arrow runs, and where it meets its cards. */
import { distance, type Point, type Rect, rectCentre, type Segment } from "./geometry";
import { type ArrowEnd, type InkArrow, joinsCards } from "./ink";

/** An arrow is never wider than this share of the shorter side of a card that it touches. */
const MAX_WIDTH_SHARE = 0.03;
const LONG_ARROW_WORLD = 12;
/** The length of an arrow between close cards, as a share of the smaller card side. */
export const SHORT_ARROW_SHARE = 0.5;

export type RectOf = (cardId: string) => Rect | undefined;

export function segmentLength({ from, to }: Segment): number {
  return distance(from, to);
}

/** `point` moved by `length` in the direction of the segment. */
function along(point: Point, segment: Segment, length: number): Point {
  const scale = length / (segmentLength(segment) || 1);
  return { x: point.x + (segment.to.x - segment.from.x) * scale, y: point.y + (segment.to.y - segment.from.y) * scale };
}

/** Where the ray from the centre towards `target` leaves the rectangle grown by `margin`. */
export function edgePoint(rect: Rect, target: Point, margin: number): Point {
  const centre = rectCentre(rect);
  const dx = target.x - centre.x;
  const dy = target.y - centre.y;
  if (dx === 0 && dy === 0) return centre;
  const reach = (half: number, delta: number) => (delta === 0 ? Infinity : (half + margin) / Math.abs(delta));
  const scale = Math.min(reach(rect.w / 2, dx), reach(rect.h / 2, dy));
  return { x: centre.x + dx * scale, y: centre.y + dy * scale };
}

function endRect(end: ArrowEnd, rectOf: RectOf): Rect | undefined {
  return end.kind === "card" ? rectOf(end.cardId) : { x: end.x, y: end.y, w: 0, h: 0 };
}

/** Nothing when one of the arrow's cards is missing. */
export function arrowSegment(arrow: InkArrow, rectOf: RectOf, margin: number): Segment | undefined {
  const from = endRect(arrow.from, rectOf);
  const to = endRect(arrow.to, rectOf);
  if (!from || !to) return undefined;
  const tip = (end: ArrowEnd, own: Rect, other: Rect) =>
    end.kind === "card" ? edgePoint(own, rectCentre(other), margin) : { x: end.x, y: end.y };
  return { from: tip(arrow.from, from, to), to: tip(arrow.to, to, from) };
}

/** Straddles the gap between two cards that lie too close for a full arrow. Nothing when their centres coincide. */
export function shortSegment(a: Rect, b: Rect, length: number): Segment | undefined {
  const line = { from: rectCentre(a), to: rectCentre(b) };
  if (segmentLength(line) === 0) return undefined;
  const leaves = edgePoint(a, line.to, 0);
  const enters = edgePoint(b, line.from, 0);
  const middle = { x: (leaves.x + enters.x) / 2, y: (leaves.y + enters.y) / 2 };
  return { from: along(middle, line, -length / 2), to: along(middle, line, length / 2) };
}

/** The segment moved sideways, to its right on the screen. */
export function offsetSegment(segment: Segment, by: number): Segment {
  const length = segmentLength(segment);
  if (length === 0 || by === 0) return segment;
  const { from, to } = segment;
  const dx = (-(to.y - from.y) / length) * by;
  const dy = ((to.x - from.x) / length) * by;
  return { from: { x: from.x + dx, y: from.y + dy }, to: { x: to.x + dx, y: to.y + dy } };
}

/** Infinity for an arrow that touches no card. */
export function arrowWidthCap(arrow: InkArrow, rectOf: RectOf): number {
  const cap = (end: ArrowEnd) => {
    const rect = end.kind === "card" ? rectOf(end.cardId) : undefined;
    return rect ? Math.min(rect.w, rect.h) * MAX_WIDTH_SHARE : Infinity;
  };
  return Math.min(cap(arrow.from), cap(arrow.to));
}

/** The arrow let go of its cards, lying where it lay. */
export function freeArrow(arrow: InkArrow, rectOf: RectOf): InkArrow | undefined {
  const segment = arrowSegment(arrow, rectOf, 0);
  return segment && { ...arrow, from: { kind: "point", ...segment.from }, to: { kind: "point", ...segment.to } };
}

/** A long arrow is drawn as two stubs. */
export function isLongArrow(arrow: InkArrow, segment: Segment): boolean {
  return joinsCards(arrow) && segmentLength(segment) > LONG_ARROW_WORLD;
}

export function arrowStubs(segment: Segment, length: number): { out: Segment; in: Segment } {
  return {
    out: { from: segment.from, to: along(segment.from, segment, length) },
    in: { from: along(segment.to, segment, -length), to: segment.to },
  };
}
