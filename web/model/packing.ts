/** Packs cards that arrive together into one tidy block. */
import { type Point, type Rect, rectCentre, type Size, unionBounds } from "./geometry";

const TARGET_ASPECT = 4 / 3;
const WIDTH_SCALES = [1, 1.15, 1.3, 1.45, 1.6, 1.8, 2];
const FIT_TOLERANCE = 1e-9;

/** Tries several widths, and centres the layout that wastes least and comes nearest to the target aspect. */
function bestLayout(sizes: readonly Size[], centre: Point, gap: number, layout: (width: number) => Rect[]): Rect[] {
  const area = sizes.reduce((sum, { w, h }) => sum + w * h, 0);
  const spacedArea = sizes.reduce((sum, { w, h }) => sum + (w + gap) * (h + gap), 0);
  const baseWidth = sizes.reduce((widest, { w }) => Math.max(widest, w), Math.sqrt(spacedArea * TARGET_ASPECT));
  let best: { rects: Rect[]; bounds: Rect; score: number } | undefined;
  for (const scale of WIDTH_SCALES) {
    const rects = layout(baseWidth * scale);
    const bounds = unionBounds(rects);
    if (!bounds) continue;
    const score = ((bounds.w * bounds.h) / area) * (1 + Math.abs(Math.log(bounds.w / bounds.h / TARGET_ASPECT)));
    if (!best || score < best.score) best = { rects, bounds, score };
  }
  if (!best) return [];
  const middle = rectCentre(best.bounds);
  return best.rects.map((rect) => ({ ...rect, x: rect.x + centre.x - middle.x, y: rect.y + centre.y - middle.y }));
}

/** For cards in no particular order: tallest first, with smaller ones filling in beside. Answers in the order given. */
export function packShelves(sizes: readonly Size[], centre: Point, gap: number): Rect[] {
  return bestLayout(sizes, centre, gap, (blockWidth) => {
    const rects = sizes.map(({ w, h }) => ({ x: 0, y: 0, w, h }));
    const waiting = rects.toSorted((a, b) => b.h - a.h || b.w - a.w);
    const fill = (x: number, top: number, width: number, height?: number) => {
      let y = top;
      const fits = ({ w, h }: Size) =>
        height === undefined || (w <= width + FIT_TOLERANCE && h <= top + height - y + FIT_TOLERANCE);
      for (let rect = waiting.find(fits); rect; rect = waiting.find(fits)) {
        waiting.splice(waiting.indexOf(rect), 1);
        rect.x = x;
        rect.y = y;
        fill(x + rect.w + gap, y, width - rect.w - gap, rect.h);
        y += rect.h + gap;
      }
    };
    fill(0, 0, blockWidth);
    return rects;
  });
}

function splitIntoRows(sizes: readonly Size[], width: number, gap: number): Size[][] {
  const rows: Size[][] = [];
  let used = 0;
  for (const size of sizes) {
    const row = rows.at(-1);
    if (row && used + size.w <= width + FIT_TOLERANCE) {
      row.push(size);
    } else {
      rows.push([size]);
      used = 0;
    }
    used += size.w + gap;
  }
  return rows;
}

/** How far a row must move sideways to lie under `above`, so that the block stays one group. */
function shiftUnder(row: Rect, above: Rect): number {
  if (row.x + row.w < above.x) return above.x + above.w - (row.x + row.w);
  return row.x > above.x + above.w ? above.x - row.x : 0;
}

/** For cards whose order matters: rows that run to the right and to the left in turn, so that the sequence snakes. */
export function packInRows(sizes: readonly Size[], centre: Point, gap: number): Rect[] {
  return bestLayout(sizes, centre, gap, (width) => {
    let last: Rect | undefined;
    let tallest: Rect | undefined;
    return splitIntoRows(sizes, width, gap).flatMap((rowSizes, index) => {
      const rightwards = index % 2 === 0;
      const y = tallest ? tallest.y + tallest.h + gap : 0;
      let cursor = last ? last.x + (rightwards ? 0 : last.w) : 0;
      const row = rowSizes.map(({ w, h }) => {
        const x = rightwards ? cursor : cursor - w;
        cursor += rightwards ? w + gap : -(w + gap);
        return { x, y, w, h };
      });
      const bounds = unionBounds(row);
      const shift = bounds && tallest ? shiftUnder(bounds, tallest) : 0;
      for (const rect of row) rect.x += shift;
      last = row.at(-1);
      tallest = row.reduce((highest, rect) => (rect.h > highest.h ? rect : highest));
      return row;
    });
  });
}
