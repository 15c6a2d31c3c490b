import { clamp, clippedUnionStrips, inflateRect, type Rect } from "../../../model/geometry";
import { cardCornerRadius } from "../paint/face-layout";

const FONT = { ofWidth: 1 / 20, minPx: 11, maxPx: 20 };
const PAD = { ofWidth: 1 / 26, minPx: 8, maxPx: 20 };
/** How far the clip path reaches beyond the face. */
const CLIP_REACH_PX = 24;

export interface FaceMeasures {
  widthPx: number;
  heightPx: number;
  fontPx: number;
  padPx: number;
}

/**
 * Where a face stands: its place, size, stacking and the holes for the cards above it.
 *
 * Every value is written only when it changes, so that a pan costs a face one transform and no layout.
 */
export class FaceFrame {
  placed: FaceMeasures = { widthPx: 0, heightPx: 0, fontPx: 0, padPx: 0 };
  private transform = "";
  private stack = 0;
  private coveredKey = "";

  constructor(private readonly style: CSSStyleDeclaration) {
    style.setProperty("--card-text-floor", `${FONT.minPx}px`);
  }

  stackAt(stack: number): void {
    if (stack === this.stack) return;
    this.stack = stack;
    this.style.zIndex = String(stack);
  }

  /** `placed` is a new record afterwards exactly when the size changed. */
  place({ x, y, w, h }: Rect): void {
    const transform = `translate(${x}px, ${y}px)`;
    if (transform !== this.transform) {
      this.transform = transform;
      this.style.transform = transform;
    }
    if (w === this.placed.widthPx && h === this.placed.heightPx) return;
    const fontPx = clamp(w * FONT.ofWidth, FONT.minPx, FONT.maxPx);
    const padPx = clamp(w * PAD.ofWidth, PAD.minPx, PAD.maxPx);
    this.placed = { widthPx: w, heightPx: h, fontPx, padPx };
    this.style.width = `${w}px`;
    this.style.height = `${h}px`;
    this.style.setProperty("--card-font", `${fontPx}px`);
    this.style.setProperty("--card-pad", `${padPx}px`);
    this.style.setProperty("--card-radius", `${cardCornerRadius(w, h)}px`);
  }

  /** Leaves holes where the screen rectangles `above` lie, since those cards may be painted on the canvas beneath. */
  cutAway(rect: Rect, above: readonly Rect[]): void {
    const frame = inflateRect({ x: 0, y: 0, w: rect.w, h: rect.h }, CLIP_REACH_PX);
    const covered = above.map((other) => ({ ...other, x: other.x - rect.x, y: other.y - rect.y }));
    const key = covered.length === 0 ? "" : pathOf([frame, ...covered]);
    if (key === this.coveredKey) return;
    this.coveredKey = key;
    this.style.clipPath = key && `path(evenodd, "${pathOf([frame, ...clippedUnionStrips(covered, frame)])}")`;
  }
}

function pathOf(rects: Rect[]): string {
  const tenths = (value: number) => Math.round(value * 10) / 10;
  return rects
    .map(({ x, y, w, h }) => `M ${tenths(x)} ${tenths(y)} H ${tenths(x + w)} V ${tenths(y + h)} H ${tenths(x)} Z`)
    .join(" ");
}
