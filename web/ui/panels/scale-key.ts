import type { CanvasController } from "../canvas/controller/canvas-controller";
import { el, setText } from "../kit/dom";

const MAX_SIDE_PX = 80;
const SMALLEST_STEP_HOURS = 1 / 240;
const STEP_HOURS = [
  SMALLEST_STEP_HOURS,
  ...[0.5, 1, 2, 5, 10, 15, 30].map((minutes) => minutes / 60),
  ...[1, 2, 5, 10, 20, 50, 100, 200, 500, 1000, 2000],
];

/** The largest step of time whose square fits the key at this zoom. */
export function scaleStep(zoom: number): { sidePx: number; label: string } {
  const sideOf = (hours: number) => Math.sqrt(hours) * zoom;
  const hours = STEP_HOURS.findLast((step) => sideOf(step) <= MAX_SIDE_PX) ?? SMALLEST_STEP_HOURS;
  return { sidePx: sideOf(hours), label: stepLabel(hours) };
}

function stepLabel(hours: number): string {
  if (hours < 1 / 60) return `${Math.round(hours * 3600)} sec`;
  if (hours < 1) return `${Math.round(hours * 60)} min`;
  return hours === 1 ? "1 hour" : `${hours} hours`;
}

/** The square in the stage's corner that says how much time an area stands for. */
export class ScaleKey {
  private readonly square = el("div", "scale-square", el("div", "scale-bar"));
  private readonly label = el("div", "scale-label");
  private shownZoom: number | undefined;

  constructor(stage: HTMLElement, controller: Pick<CanvasController, "camera" | "onFrame">) {
    stage.append(el("div", "scale", this.square, this.label));
    this.show(controller.camera.zoom);
    controller.onFrame(() => this.show(controller.camera.zoom));
  }

  private show(zoom: number): void {
    if (zoom === this.shownZoom) return;
    this.shownZoom = zoom;
    const { sidePx, label } = scaleStep(zoom);
    this.square.style.width = this.square.style.height = `${sidePx}px`;
    setText(this.label, label);
  }
}
