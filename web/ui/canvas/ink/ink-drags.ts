// Each drag applies its whole offset to the record as it was at the press, under one undo key.

import { distance, type Point } from "../../../model/geometry";
import {
  type InkArrow,
  type InkLabel,
  joinsCards,
  MIN_LABEL_SCALE,
  moveArrowPoints,
  putArrow,
  putLabel,
} from "../../../model/ink";
import type { InkCanvas, InkGesture } from "./ink-canvas";

const dragThresholdPx = 4;

/** An item can be deleted or undone while it is held; moving it must not bring it back. */
const exists = (items: readonly { id: string }[], id: string) => items.some((item) => item.id === id);

export function dragLabel(canvas: InkCanvas, label: InkLabel, start: Point): InkGesture {
  return dragBy(canvas, start, (dx, dy) => {
    if (!exists(canvas.ink.labels, label.id)) return;
    const moved = { ...label, x: label.x + dx, y: label.y + dy };
    canvas.setInk(putLabel(canvas.ink, moved), "moving a label", `ink-move:${label.id}`);
  });
}

/** Only free ends move; an end on a card stays there. */
export function dragArrow(canvas: InkCanvas, arrow: InkArrow, start: Point): InkGesture {
  return dragBy(canvas, start, (dx, dy) => {
    if (joinsCards(arrow) || !exists(canvas.ink.arrows, arrow.id)) return;
    canvas.setInk(putArrow(canvas.ink, moveArrowPoints(arrow, dx, dy)), "moving an arrow", `ink-move:${arrow.id}`);
  });
}

/** The label's right edge follows the pointer; `widthPx` is its width at the press. */
export function resizeLabel(canvas: InkCanvas, label: InkLabel, widthPx: number, start: Point): InkGesture {
  const width = widthPx || 1;
  return {
    move: (point) => {
      if (!exists(canvas.ink.labels, label.id)) return;
      const sizeWorld = label.sizeWorld * Math.max(MIN_LABEL_SCALE, (width + point.x - start.x) / width);
      canvas.setInk(putLabel(canvas.ink, { ...label, sizeWorld }), "resizing a label", `ink-size:${label.id}`);
    },
    end: () => {},
  };
}

function dragBy(canvas: InkCanvas, start: Point, apply: (dx: number, dy: number) => void): InkGesture {
  let started = false;
  return {
    move: (point) => {
      started ||= distance(start, point) >= dragThresholdPx;
      if (started) apply((point.x - start.x) / canvas.camera.zoom, (point.y - start.y) / canvas.camera.zoom);
    },
    end: () => {},
  };
}
