import { screenToWorld } from "../../../model/camera";
import { hoursForRect } from "../../../model/card-size";
import type { Point, Rect } from "../../../model/geometry";
import { shortTime } from "../../../model/time";
import { el, withAttributes } from "../../kit/dom";
import { fitLabelText } from "../../kit/fit-label";
import type { CanvasController } from "../controller/canvas-controller";
import type { Gesture } from "./gesture";

const SMALLEST_DRAWN_PX = 4;

function spanned(a: Point, b: Point): Rect {
  return { x: Math.min(a.x, b.x), y: Math.min(a.y, b.y), w: Math.abs(a.x - b.x), h: Math.abs(a.y - b.y) };
}

/** The rectangle that is pulled open on empty canvas, to select cards or to draw a new one. */
export class Marquee {
  private readonly label = el("span", "marquee-label");
  readonly element = withAttributes(el("div", "marquee", this.label), { hidden: "" });

  constructor(private readonly controller: CanvasController) {}

  /** Selects `base` and every card that the rectangle touches. */
  selectGesture(start: Point, base: readonly string[]): Gesture {
    return {
      move: (point) => {
        this.show(spanned(start, point), false);
        const touched = this.controller.cardsIn(this.worldRect(start, point));
        this.controller.setSelection([...base, ...touched.map(({ id }) => id)]);
      },
      end: () => this.hide(),
    };
  }

  drawGesture(start: Point, drawCard: (worldRect: Rect) => void): Gesture {
    return {
      move: (point) => {
        const rect = spanned(start, point);
        this.show(rect, true);
        fitLabelText(this.label, shortTime(hoursForRect(this.worldRect(start, point))), rect.w, rect.h);
      },
      end: (point, committed) => {
        this.hide();
        const { w, h } = spanned(start, point);
        if (committed && Math.min(w, h) >= SMALLEST_DRAWN_PX) drawCard(this.worldRect(start, point));
      },
    };
  }

  private worldRect(a: Point, b: Point): Rect {
    const { camera, viewport } = this.controller;
    return spanned(screenToWorld(camera, viewport, a), screenToWorld(camera, viewport, b));
  }

  private show({ x, y, w, h }: Rect, drawing: boolean): void {
    Object.assign(this.element.style, { left: `${x}px`, top: `${y}px`, width: `${w}px`, height: `${h}px` });
    this.element.classList.toggle("is-draw", drawing);
    this.label.hidden = !drawing;
    this.element.hidden = false;
  }

  private hide(): void {
    this.element.hidden = true;
    this.element.classList.remove("is-draw");
  }
}
