import { clamp, rectsOverlap, type Segment } from "../../../model/geometry";
import { type HandCurve, handCurve } from "../../../model/hand-curve";
import { type InkArrow, joinsCards, MIN_ARROW_WIDTH_PX } from "../../../model/ink";
import {
  arrowSegment,
  arrowStubs,
  arrowWidthCap,
  isLongArrow,
  offsetSegment,
  type RectOf,
  SHORT_ARROW_SHARE,
  segmentLength,
  shortSegment,
} from "../../../model/ink-geometry";

/** The plan for one arrow at one zoom, in world units. */
export interface ArrowLayout {
  segment: Segment;
  widthWorld: number;
  /** Drawn as two stubs, one at each card; `strokes` then holds the leaving one and the entering one. */
  long: boolean;
  /** Not drawn with the ink under the cards. */
  over: boolean;
  strokes: HandCurve[];
}

const inWidths = { leastLength: 12, gap: 2, twinOffset: 3, stub: 16 };
const shortArrow = { minPx: 12, maxPx: 30 };
const minHeadPx = 11;

/** A `reversed` arrow steps aside for its twin that runs the other way. Nothing when an end card is gone. */
export function layoutArrow(arrow: InkArrow, rectOf: RectOf, zoom: number, reversed: boolean): ArrowLayout | undefined {
  const tight = arrowSegment(arrow, rectOf, 0);
  if (!tight) return undefined;
  const cap = Math.min(arrow.widthWorld, arrowWidthCap(arrow, rectOf));
  const widthFor = (length: number, cardEnds: number) =>
    Math.max(Math.min(cap, length / (inWidths.leastLength + inWidths.gap * cardEnds)), MIN_ARROW_WIDTH_PX / zoom);
  const aside = (segment: Segment, width: number) =>
    reversed ? offsetSegment(segment, inWidths.twinOffset * width) : segment;

  const cards = [arrow.from, arrow.to].flatMap((end) => (end.kind === "card" && rectOf(end.cardId)) || []);
  const [first, second] = cards;
  if (first && second) {
    const sidePx = Math.min(first.w, first.h, second.w, second.h) * zoom;
    const shortLength = clamp(SHORT_ARROW_SHARE * sidePx, shortArrow.minPx, shortArrow.maxPx) / zoom;
    if (segmentLength(tight) < shortLength || rectsOverlap(first, second)) {
      const short = shortSegment(first, second, shortLength);
      if (!short) return undefined;
      const widthWorld = widthFor(shortLength, 0);
      const segment = aside(short, widthWorld);
      return {
        segment,
        widthWorld,
        long: false,
        over: true,
        strokes: [stroke(segment, arrow.id, widthWorld, false, zoom)],
      };
    }
  }

  const widthWorld = widthFor(segmentLength(tight), cards.length);
  const segment = aside(arrowSegment(arrow, rectOf, inWidths.gap * widthWorld) ?? tight, widthWorld);
  if (!isLongArrow(arrow, segment)) return wholeLayout(arrow, segment, widthWorld, zoom);
  const stubs = arrowStubs(segment, inWidths.stub * widthWorld);
  const strokes = [
    stroke(stubs.out, arrow.id, widthWorld, false, zoom),
    stroke(stubs.in, `${arrow.id}:in`, widthWorld, false, zoom),
  ];
  return { segment, widthWorld, long: true, over: true, strokes };
}

/** One stroke over the whole segment, bowed when it joins two cards. */
export function wholeLayout(arrow: InkArrow, segment: Segment, widthWorld: number, zoom: number): ArrowLayout {
  const strokes = [stroke(segment, arrow.id, widthWorld, joinsCards(arrow), zoom)];
  return { segment, widthWorld, long: false, over: false, strokes };
}

function stroke(segment: Segment, seed: string, widthWorld: number, bowed: boolean, zoom: number): HandCurve {
  return handCurve(segment, seed, widthWorld, bowed, minHeadPx / zoom);
}
