import type { Point } from "../../../model/geometry";
import { newId } from "../../../model/ids";
import { ARROW_WIDTH_PX, type ArrowEnd, type InkArrow, type InkColour, joinsCards, putArrow } from "../../../model/ink";
import { segmentLength } from "../../../model/ink-geometry";
import { markFeature } from "../../../update/usage-marks";
import { inkContext, layoutIn } from "../paint/ink-context";
import { changeInkView, type InkCanvas, type InkGesture, worldPoint } from "./ink-canvas";
import type { InkSelection } from "./ink-selection";

export type ArrowSide = "from" | "to";

const shortestArrowPx = 14;

/** Draws a new arrow, or one end of a stored arrow anew. Nothing is stored before the release. */
export class ArrowDrawing {
  private active = false;

  constructor(
    private readonly canvas: InkCanvas,
    private readonly selection: InkSelection,
    private readonly onEnd: () => void,
  ) {}

  get drawing(): boolean {
    return this.active;
  }

  start(from: ArrowEnd, colour: InkColour): InkGesture {
    const arrow = { id: newId(), from, to: from, widthWorld: ARROW_WIDTH_PX / this.canvas.camera.zoom, colour };
    return this.drawArrow(arrow, "to", true);
  }

  moveEnd(arrow: InkArrow, side: ArrowSide): InkGesture {
    return this.drawArrow(arrow, side, false);
  }

  private drawArrow(arrow: InkArrow, side: ArrowSide, isNew: boolean): InkGesture {
    const { canvas, selection } = this;
    const fixed = arrow[side === "to" ? "from" : "to"];
    /** What a release now would store: nothing while the pointer is on the card that the arrow leaves. */
    let candidate: InkArrow | undefined;
    this.active = true;
    selection.clear();
    return {
      move: (point: Point) => {
        const under = canvas.cardAtScreen(point)?.id;
        const onOwnCard = fixed.kind === "card" && fixed.cardId === under;
        const targetCardId = onOwnCard ? undefined : under;
        const moving: ArrowEnd = targetCardId
          ? { kind: "card", cardId: targetCardId }
          : { kind: "point", ...worldPoint(canvas, point) };
        const draft = { ...arrow, [side]: moving };
        candidate = onOwnCard ? undefined : draft;
        changeInkView(canvas, { draft, targetCardId });
      },
      end: (_point, committed) => {
        this.active = false;
        changeInkView(canvas, { draft: undefined, targetCardId: undefined });
        this.onEnd();
        const kept = committed && candidate && this.isLongEnough(candidate) ? candidate : undefined;
        if (kept) canvas.setInk(putArrow(canvas.ink, kept), isNew ? "drawing an arrow" : "moving an arrow");
        if (kept && isNew) markFeature("arrow");
        if (kept || !isNew) selection.select("arrow", arrow.id);
      },
    };
  }

  private isLongEnough(arrow: InkArrow): boolean {
    if (joinsCards(arrow)) return true;
    const layout = layoutIn(inkContext(this.canvas), arrow);
    return layout !== undefined && segmentLength(layout.segment) * this.canvas.camera.zoom >= shortestArrowPx;
  }
}
