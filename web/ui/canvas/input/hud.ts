import { el, setText } from "../../kit/dom";
import type { CanvasController } from "../controller/canvas-controller";

const RATE_WINDOW_MS = 500;

/** A one-line readout of the painter's work, for development. */
export class Hud {
  private readonly element = el("div", "hud");
  private countedSinceMs = performance.now();
  private frames = 0;
  private fps = 0;

  constructor(
    stage: HTMLElement,
    private readonly controller: Pick<CanvasController, "onFrame" | "lastStats" | "scene" | "camera">,
    shown: boolean,
  ) {
    this.element.hidden = !shown;
    stage.append(this.element);
    controller.onFrame(() => {
      this.countFrame();
      if (!this.element.hidden) setText(this.element, this.line());
    });
  }

  private countFrame(): void {
    this.frames++;
    const elapsedMs = performance.now() - this.countedSinceMs;
    if (elapsedMs < RATE_WINDOW_MS) return;
    this.fps = Math.round((this.frames * 1000) / elapsedMs);
    this.frames = 0;
    this.countedSinceMs += elapsedMs;
  }

  private line(): string {
    const { lastStats, scene, camera } = this.controller;
    return [
      `${lastStats.cardsDrawn} of ${scene.cards.size} cards`,
      `${lastStats.groupsDrawn} groups`,
      `zoom ${camera.zoom.toFixed(1)} px/unit`,
      `draw ${lastStats.drawMs.toFixed(1)} ms`,
      `${this.fps} fps`,
    ].join(" · ");
  }
}
