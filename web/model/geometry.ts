export interface Point {
  x: number;
  y: number;
}

export interface Size {
  w: number;
  h: number;
}

/** `x` and `y` are the top-left corner; y grows downwards. */
export interface Rect extends Point, Size {}

export interface Segment {
  from: Point;
  to: Point;
}

export function clamp(value: number, low: number, high: number): number {
  return Math.min(high, Math.max(low, value));
}

export function lerp(from: number, to: number, t: number): number {
  return from + (to - from) * t;
}

export function distance(a: Point, b: Point): number {
  return Math.hypot(b.x - a.x, b.y - a.y);
}

export function rectCentre(rect: Rect): Point {
  return { x: rect.x + rect.w / 2, y: rect.y + rect.h / 2 };
}

export function rectAround(centre: Point, { w, h }: Size): Rect {
  return { x: centre.x - w / 2, y: centre.y - h / 2, w, h };
}

export function sameRect(a: Rect, b: Rect): boolean {
  return a.x === b.x && a.y === b.y && a.w === b.w && a.h === b.h;
}

/** Rectangles that only touch do not overlap. */
export function rectsOverlap(a: Rect, b: Rect): boolean {
  return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}

/** Edges included. */
export function containsRect(outer: Rect, inner: Rect): boolean {
  return (
    inner.x >= outer.x &&
    inner.y >= outer.y &&
    inner.x + inner.w <= outer.x + outer.w &&
    inner.y + inner.h <= outer.y + outer.h
  );
}

/** Edges included. */
export function containsPoint(rect: Rect, point: Point): boolean {
  return point.x >= rect.x && point.x <= rect.x + rect.w && point.y >= rect.y && point.y <= rect.y + rect.h;
}

/** The larger of the horizontal and the vertical gap; 0 for rectangles that overlap or touch. */
export function rectGap(a: Rect, b: Rect): number {
  return Math.max(0, a.x - (b.x + b.w), b.x - (a.x + a.w), a.y - (b.y + b.h), b.y - (a.y + a.h));
}

export function inflateRect(rect: Rect, by: number): Rect {
  return { x: rect.x - by, y: rect.y - by, w: rect.w + 2 * by, h: rect.h + 2 * by };
}

export function unionBounds(rects: readonly Rect[]): Rect | undefined {
  if (rects.length === 0) return undefined;
  let left = Infinity;
  let top = Infinity;
  let right = -Infinity;
  let bottom = -Infinity;
  for (const rect of rects) {
    left = Math.min(left, rect.x);
    top = Math.min(top, rect.y);
    right = Math.max(right, rect.x + rect.w);
    bottom = Math.max(bottom, rect.y + rect.h);
  }
  return { x: left, y: top, w: right - left, h: bottom - top };
}

/** Nothing when the overlap is empty or only an edge. */
export function intersectRect(a: Rect, b: Rect): Rect | undefined {
  const x = Math.max(a.x, b.x);
  const y = Math.max(a.y, b.y);
  const w = Math.min(a.x + a.w, b.x + b.w) - x;
  const h = Math.min(a.y + a.h, b.y + b.h) - y;
  return w > 0 && h > 0 ? { x, y, w, h } : undefined;
}

export interface Span {
  left: number;
  right: number;
}

/** What some rectangles cover between two neighbouring horizontal edges: spans that do not touch, from the left. */
export interface Band {
  top: number;
  bottom: number;
  spans: Span[];
}

/** Sweeps the union of the rectangles from the top, looking only at those that each band crosses. */
export function* unionBands(rects: readonly Rect[]): Generator<Band> {
  const waiting = rects
    .filter((rect) => rect.x + rect.w > rect.x && rect.y + rect.h > rect.y)
    .sort((a, b) => b.y - a.y);
  const edges = [...new Set(waiting.flatMap((rect) => [rect.y, rect.y + rect.h]))].sort((a, b) => a - b);
  let crossed: Rect[] = [];
  for (const [index, top] of edges.entries()) {
    const bottom = edges[index + 1];
    if (bottom === undefined) return;
    crossed = crossed.filter((rect) => rect.y + rect.h > top);
    for (let entering = waiting.at(-1); entering?.y === top; entering = waiting.at(-1)) {
      const { x } = entering;
      crossed.splice(crossed.findLastIndex((rect) => rect.x <= x) + 1, 0, entering);
      waiting.pop();
    }
    yield { top, bottom, spans: mergedSpans(crossed) };
  }
}

function mergedSpans(fromLeft: readonly Rect[]): Span[] {
  const spans: Span[] = [];
  let open: Span | undefined;
  for (const { x, w } of fromLeft) {
    if (open && x <= open.right) {
      open.right = Math.max(open.right, x + w);
    } else {
      open = { left: x, right: x + w };
      spans.push(open);
    }
  }
  return spans;
}

/** What the rectangles cover inside `clip`, as strips that do not overlap, from the top and then from the left. */
export function clippedUnionStrips(rects: readonly Rect[], clip: Rect): Rect[] {
  const pieces = rects.map((rect) => intersectRect(rect, clip)).filter((piece) => piece !== undefined);
  if (pieces.length <= 1) return pieces;
  return [...unionBands(pieces)].flatMap(({ top, bottom, spans }) =>
    spans.map(({ left, right }) => ({ x: left, y: top, w: right - left, h: bottom - top })),
  );
}
