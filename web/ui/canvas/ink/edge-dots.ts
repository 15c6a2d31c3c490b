import { containsPoint, inflateRect, type Point } from "../../../model/geometry";
import { type InkCanvas, worldPoint } from "./ink-canvas";
import { stubAt } from "./ink-hits";

const dots = { minSidePx: 34, reachPx: 24 };

/** Which card offers its edge dots to the pointer, and which one stays raised for the sake of its stubs. */
export class EdgeDots {
  dotsCardId: string | undefined;
  heldCardId: string | undefined;

  constructor(private readonly canvas: InkCanvas) {}

  follow(point: Point): void {
    const { canvas } = this;
    const { zoom } = canvas.camera;
    const world = worldPoint(canvas, point);
    const card = canvas.visible.findLast(
      ({ rect }) =>
        Math.min(rect.w, rect.h) * zoom >= dots.minSidePx &&
        containsPoint(inflateRect(rect, dots.reachPx / zoom), world),
    );
    const stub = stubAt(canvas, point);
    this.set(card && !canvas.isWriting(card.id) ? card.id : undefined, stub?.raised ? stub.atCardId : undefined);
  }

  hide(): void {
    this.set(undefined, undefined);
  }

  private set(dotsCardId: string | undefined, heldCardId: string | undefined): void {
    if (dotsCardId === this.dotsCardId && heldCardId === this.heldCardId) return;
    this.dotsCardId = dotsCardId;
    this.heldCardId = heldCardId;
    this.canvas.invalidate();
  }
}
