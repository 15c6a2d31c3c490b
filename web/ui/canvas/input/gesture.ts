import type { Point } from "../../../model/geometry";
import { distance } from "../../../model/geometry";

/** What a press has started. Points are in pixels from the canvas's top-left corner. */
export interface Gesture {
  move(point: Point): void;
  /** `committed` is false when the pointer was cancelled rather than released. */
  end(point: Point, committed: boolean): void;
}

/** A press becomes a drag once the pointer is this far from it. */
const DRAG_THRESHOLD_PX = 4;

export function isDrag(start: Point, point: Point): boolean {
  return distance(start, point) >= DRAG_THRESHOLD_PX;
}

export function canvasPoint(canvas: HTMLElement, { clientX, clientY }: MouseEvent): Point {
  const { left, top } = canvas.getBoundingClientRect();
  return { x: clientX - left, y: clientY - top };
}
