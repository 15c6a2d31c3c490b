/** Finds room for new cards near where the user expects them. */
import {
  distance,
  inflateRect,
  type Point,
  type Rect,
  rectAround,
  rectCentre,
  rectsOverlap,
  type Size,
  unionBounds,
} from "./geometry";

const MAX_CANDIDATES = 400;
/** How many of the nearest obstacles lend their edges to the block search. */
const NEAREST_OBSTACLES = 120;
/** Lets a candidate just clear an edge. */
const NUDGE = 1e-6;

/** The distance to keep: the same from everything, or one per obstacle. */
export type Spacing = number | ((obstacle: Rect) => number);

const spacingFor = (spacing: Spacing, obstacle: Rect) => (typeof spacing === "number" ? spacing : spacing(obstacle));

export function isClear(rect: Rect, obstacles: readonly Rect[], spacing: Spacing): boolean {
  return !obstacles.some((obstacle) => rectsOverlap(inflateRect(rect, spacingFor(spacing, obstacle)), obstacle));
}

/** Nearest first; ties keep their order. */
function byNearness(rects: readonly Rect[], point: Point): Rect[] {
  return rects
    .map((rect) => ({ rect, away: distance(rectCentre(rect), point) }))
    .sort((a, b) => a.away - b.away)
    .map(({ rect }) => rect);
}

/** The earliest on a tie. */
function nearestOf(centres: readonly Point[], point: Point): Point {
  const squared = ({ x, y }: Point) => (x - point.x) ** 2 + (y - point.y) ** 2;
  return centres.reduce((nearest, centre) => (squared(centre) < squared(nearest) ? centre : nearest));
}

/** The clear spot nearest to the point. When the search gives up, the spot on the point, overlapping or not. */
export function findFreeSpot(size: Size, point: Point, obstacles: readonly Rect[], spacing: Spacing): Rect {
  const grown = obstacles.map((obstacle) => inflateRect(obstacle, spacingFor(spacing, obstacle)));
  const halfW = size.w / 2 + NUDGE;
  const halfH = size.h / 2 + NUDGE;
  const candidates = [point];
  const seen = new Set<string>();
  const consider = (x: number, y: number) => {
    const key = `${x},${y}`;
    if (!seen.has(key)) candidates.push({ x, y });
    seen.add(key);
  };
  for (let examined = 0; examined < MAX_CANDIDATES && candidates.length > 0; examined++) {
    const centre = nearestOf(candidates, point);
    candidates.splice(candidates.indexOf(centre), 1);
    const rect = rectAround(centre, size);
    const blockers = grown.filter((obstacle) => rectsOverlap(rect, obstacle));
    if (blockers.length === 0) return rect;
    for (const { x, y, w, h } of blockers) {
      consider(x - halfW, centre.y);
      consider(x + w + halfW, centre.y);
      consider(centre.x, y - halfH);
      consider(centre.x, y + h + halfH);
    }
  }
  return rectAround(point, size);
}

/** The nearest clear spot whose sides line up with the point or with the edges of nearby obstacles. */
function spotOnEdges({ w, h }: Size, point: Point, obstacles: readonly Rect[], spacing: Spacing): Rect | undefined {
  // What blocks a spot near the point is near the point itself, so in this order each test ends early.
  const nearestFirst = byNearness(obstacles, point);
  const lefts = new Set([point.x - w / 2]);
  const tops = new Set([point.y - h / 2]);
  for (const obstacle of nearestFirst.slice(0, NEAREST_OBSTACLES)) {
    const margin = spacingFor(spacing, obstacle) + NUDGE;
    lefts.add(obstacle.x + obstacle.w + margin).add(obstacle.x - margin - w);
    tops.add(obstacle.y + obstacle.h + margin).add(obstacle.y - margin - h);
  }
  const spots = [...lefts].flatMap((x) => [...tops].map((y) => ({ x, y, w, h })));
  return byNearness(spots, point).find((spot) => isClear(spot, nearestFirst, spacing));
}

function spotOutside(size: Size, point: Point, bounds: Rect, margin: number): Rect {
  const sides = [
    { x: bounds.x + bounds.w + margin + size.w / 2, y: point.y },
    { x: bounds.x - margin - size.w / 2, y: point.y },
    { x: point.x, y: bounds.y + bounds.h + margin + size.h / 2 },
    { x: point.x, y: bounds.y - margin - size.h / 2 },
  ];
  return rectAround(nearestOf(sides, point), size);
}

/** Always clear: on a crowded canvas the block goes outside all obstacles. */
export function findFreeBlockSpot(block: Size, point: Point, obstacles: readonly Rect[], spacing: Spacing): Rect {
  const spot = findFreeSpot(block, point, obstacles, spacing);
  const bounds = unionBounds(obstacles);
  if (!bounds || isClear(spot, obstacles, spacing)) return spot;
  const widestSpacing = obstacles.reduce((widest, obstacle) => Math.max(widest, spacingFor(spacing, obstacle)), 0);
  return spotOnEdges(block, point, obstacles, spacing) ?? spotOutside(block, point, bounds, widestSpacing + NUDGE);
}

/** Right of the host, else below, left or above. The host is one of the obstacles. */
export function besideHost(host: Rect, size: Size, obstacles: readonly Rect[], gap: number): Rect {
  const { x, y } = rectCentre(host);
  const right = { x: host.x + host.w + gap + size.w / 2, y };
  const sides = [
    right,
    { x, y: host.y + host.h + gap + size.h / 2 },
    { x: host.x - gap - size.w / 2, y },
    { x, y: host.y - gap - size.h / 2 },
  ];
  const spot = sides.map((centre) => rectAround(centre, size)).find((rect) => isClear(rect, obstacles, gap / 2));
  return spot ?? findFreeSpot(size, right, obstacles, gap);
}
