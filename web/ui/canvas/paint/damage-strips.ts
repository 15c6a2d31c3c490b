import type { Viewport } from "../../../model/camera";
import { clippedUnionStrips, type Rect } from "../../../model/geometry";

/** Past this share of the viewport, painting everything costs about as much as painting the parts. */
const MOST_OF_VIEW = 0.5;

/**
 * The parts of the viewport that some rectangles touch, as strips that do not overlap, widened to whole device pixels
 * so that a picture painted inside them matches one painted whole. Nothing when they cover most of the view.
 */
export function damageStrips(
  damage: readonly Rect[],
  { widthPx, heightPx }: Viewport,
  dpr: number,
): Rect[] | undefined {
  const view = { x: 0, y: 0, w: widthPx, h: heightPx };
  const snapped = damage.map(({ x, y, w, h }) => {
    const left = Math.floor(x * dpr) / dpr;
    const top = Math.floor(y * dpr) / dpr;
    return { x: left, y: top, w: Math.ceil((x + w) * dpr) / dpr - left, h: Math.ceil((y + h) * dpr) / dpr - top };
  });
  const strips = clippedUnionStrips(snapped, view);
  const area = strips.reduce((sum, { w, h }) => sum + w * h, 0);
  return area > MOST_OF_VIEW * view.w * view.h ? undefined : strips;
}
