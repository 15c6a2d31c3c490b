/** How close cards stand in a group, and the line drawn around them. */
import { clamp, inflateRect, type Point, type Rect, type Size, type Span, unionBands, unionBounds } from "./geometry";

const MARGIN = { share: 0.25, min: 0.2, max: 0.75 };
/** No two cards further apart than this belong together. */
export const MAX_JOIN_DISTANCE = 2 * MARGIN.max;
const SPACING = { together: 0.6, apart: 1.6 };
const CORNER = { ofMedianMargin: 2 / 3, ofSmallestMargin: 3 };

export type OutlineStyle = "contour" | "tight";

export interface GroupOutline {
  /** Closed polygons, clockwise on the screen. */
  loops: Point[][];
  cornerRadiusWorld: number;
  bounds: Rect;
}

export function isOutlineStyle(value: unknown): value is OutlineStyle {
  return value === "contour" || value === "tight";
}

export function groupMargin({ w, h }: Size): number {
  return clamp(Math.sqrt(Math.max(0, w * h)) * MARGIN.share, MARGIN.min, MARGIN.max);
}

/** The widest gap at which two cards belong together. */
export function joinDistance(a: Size, b: Size): number {
  return groupMargin(a) + groupMargin(b);
}

export function togetherSpacing(a: Size, b: Size): number {
  return joinDistance(a, b) * SPACING.together;
}

export function apartSpacing(a: Size, b: Size): number {
  return joinDistance(a, b) * SPACING.apart;
}

const sortedMargins = (sizes: readonly Size[]) => sizes.map(groupMargin).sort((a, b) => a - b);

/** A gap at which any two of these cards join. */
export function packingSpacing(sizes: readonly Size[]): number {
  const [smallest = 0, second = smallest] = sortedMargins(sizes);
  return (smallest + second) * SPACING.together;
}

/** The earlier one on a tie. */
export function widestMargin<T extends Size>(rects: readonly T[]): T | undefined {
  let widest: T | undefined;
  for (const rect of rects) if (!widest || groupMargin(rect) > groupMargin(widest)) widest = rect;
  return widest;
}

export function outlineOfGroup(rects: readonly Rect[], style: OutlineStyle): GroupOutline | undefined {
  const grown = rects.map((rect) => inflateRect(rect, groupMargin(rect)));
  const bounds = unionBounds(grown);
  if (!bounds) return undefined;
  const margins = sortedMargins(rects);
  const median = margins[Math.floor(margins.length / 2)] ?? 0;
  return {
    loops: style === "tight" ? [convexHull(grown.flatMap(corners))] : contourLoops(grown),
    cornerRadiusWorld: Math.min(median * CORNER.ofMedianMargin, (margins[0] ?? 0) * CORNER.ofSmallestMargin),
    bounds,
  };
}

function corners({ x, y, w, h }: Rect): Point[] {
  return [
    { x, y },
    { x: x + w, y },
    { x: x + w, y: y + h },
    { x, y: y + h },
  ];
}

/** A horizontal stretch of the boundary, with the inside on its right hand. A vertical stretch leads on to `next`. */
interface Edge {
  y: number;
  fromX: number;
  toX: number;
  next?: Edge;
}

/** The parts of `spans` that `cover` leaves free. */
function uncovered(spans: readonly Span[], cover: readonly Span[]): Span[] {
  const free: Span[] = [];
  let index = 0;
  for (const span of spans) {
    let left = span.left;
    for (let over = cover[index]; over && over.left < span.right; over = cover[++index]) {
      if (over.left > left) free.push({ left, right: over.left });
      left = Math.max(left, over.right);
      if (over.right > span.right) break;
    }
    if (left < span.right) free.push({ left, right: span.right });
  }
  return free;
}

/** From the top. At one height lower sides come before upper sides, which keeps shapes that meet at a corner apart. */
function horizontalEdges(rects: readonly Rect[]): Edge[] {
  const edges: Edge[] = [];
  let above: Span[] = [];
  const cross = (y: number, below: Span[]) => {
    for (const { left, right } of uncovered(above, below)) edges.push({ y, fromX: right, toX: left });
    for (const { left, right } of uncovered(below, above)) edges.push({ y, fromX: left, toX: right });
    above = below;
  };
  let bottom = 0;
  for (const band of unionBands(rects)) {
    cross(band.top, band.spans);
    bottom = band.bottom;
  }
  cross(bottom, []);
  return edges;
}

/** Going down any vertical line, the corners on it pair up: the first with the second, the third with the fourth. */
function linkEdges(edges: readonly Edge[]): void {
  const unpaired = new Map<number, Edge>();
  const pair = (x: number, edge: Edge) => {
    const upper = unpaired.get(x);
    if (!upper) return void unpaired.set(x, edge);
    unpaired.delete(x);
    if (edge.toX === x) edge.next = upper;
    else upper.next = edge;
  };
  for (const edge of edges) {
    pair(edge.fromX, edge);
    pair(edge.toX, edge);
  }
}

/** The corners of each outer boundary of the rectangles' union, clockwise from its top left. Holes are left out. */
export function contourLoops(rects: readonly Rect[]): Point[][] {
  const edges = horizontalEdges(rects);
  linkEdges(edges);
  const untraced = new Set(edges);
  const loops: Point[][] = [];
  for (const topmost of untraced) {
    const loop: Point[] = [];
    for (let edge: Edge | undefined = topmost; edge && untraced.delete(edge); edge = edge.next) {
      loop.push({ x: edge.fromX, y: edge.y }, { x: edge.toX, y: edge.y });
    }
    const isHole = topmost.toX < topmost.fromX;
    if (!isHole) loops.push(loop);
  }
  return loops;
}

/** Andrew's monotone chain, without collinear points. */
export function convexHull(points: readonly Point[]): Point[] {
  if (points.length < 3) return [...points];
  const sorted = points.toSorted((a, b) => a.x - b.x || a.y - b.y);
  return [...halfHull(sorted), ...halfHull(sorted.toReversed())];
}

function halfHull(sorted: readonly Point[]): Point[] {
  const chain: Point[] = [];
  const failsToTurn = (p: Point, a?: Point, b?: Point) =>
    a && b && (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x) <= 0;
  for (const point of sorted) {
    while (failsToTurn(point, chain.at(-2), chain.at(-1))) chain.pop();
    chain.push(point);
  }
  return chain.slice(0, -1);
}
