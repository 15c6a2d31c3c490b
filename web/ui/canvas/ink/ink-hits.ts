// What ink lies under a screen point, judged by what the last frame drew.

import { containsPoint, inflateRect, type Point } from "../../../model/geometry";
import { curvePoints, distanceToPolyline } from "../../../model/hand-curve";
import type { InkArrow, InkLabel } from "../../../model/ink";
import { arrowsNear, inkContext } from "../paint/ink-context";
import type { StubMark } from "../paint/render-state";
import { type InkCanvas, worldPoint } from "./ink-canvas";

const hit = { stubSlackPx: 4, arrowMinPx: 9, arrowSlackPx: 3, curveSteps: 12 };

export function stubAt({ inkMarks }: InkCanvas, point: Point): StubMark | undefined {
  return inkMarks.stubs.find(({ rect }) => containsPoint(inflateRect(rect, hit.stubSlackPx), point));
}

export function labelAt({ ink, inkMarks }: InkCanvas, point: Point): InkLabel | undefined {
  const mark = inkMarks.labels.findLast(({ rect }) => containsPoint(rect, point));
  return mark && ink.labels.find(({ id }) => id === mark.id);
}

export function arrowAt(canvas: InkCanvas, point: Point): InkArrow | undefined {
  const { zoom } = canvas.camera;
  const world = worldPoint(canvas, point);
  return arrowsNear(inkContext(canvas), { ...world, w: 0, h: 0 }).findLast(({ layout }) => {
    const reach = Math.max(hit.arrowMinPx, (layout.widthWorld * zoom) / 2 + hit.arrowSlackPx) / zoom;
    return layout.strokes.some((stroke) => distanceToPolyline(world, curvePoints(stroke, hit.curveSteps)) <= reach);
  })?.arrow;
}
