import { panBy, zoomAbout } from "../../../model/camera";
import { clamp } from "../../../model/geometry";
import type { WheelMode } from "../../../model/settings";
import type { CanvasController } from "../controller/canvas-controller";
import { canvasPoint } from "./gesture";

const LINE_PX = 16;
const ZOOM_RATE_PER_PX = 0.0025;
const LARGEST_ZOOM_DELTA_PX = 100;

/** Zooms or pans at once, without a flight, so that the view follows the hand. */
export function handleWheel(event: WheelEvent, controller: CanvasController, mode: WheelMode): void {
  if (event.target instanceof Element && event.target.closest("textarea, .md-field")) return;
  event.preventDefault();
  const { camera, viewport } = controller;
  const scale = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? LINE_PX : 1;
  const [dx, dy] = [event.deltaX * scale, event.deltaY * scale];

  if (event.ctrlKey || event.metaKey || (mode === "zoom" && dx === 0 && !event.shiftKey)) {
    const factor = Math.exp(-clamp(dy, -LARGEST_ZOOM_DELTA_PX, LARGEST_ZOOM_DELTA_PX) * ZOOM_RATE_PER_PX);
    controller.setCamera(zoomAbout(camera, viewport, canvasPoint(controller.canvasElement, event), factor));
  } else if (event.shiftKey && dx === 0) {
    controller.setCamera(panBy(camera, -dy, 0));
  } else {
    controller.setCamera(panBy(camera, -dx, -dy));
  }
}
