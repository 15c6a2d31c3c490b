import { inflateRect, type Point, type Rect, rectCentre, type Segment } from "../../../model/geometry";
import { el, keepFocusOnPress, setHidden, withAttributes } from "../../kit/dom";
import type { ArrowSide } from "./arrow-drawing";
import type { InkGesture } from "./ink-canvas";

export interface InkHandleHooks {
  canvasElement: HTMLCanvasElement;
  pressDot(): InkGesture | undefined;
  pressEnd(side: ArrowSide): InkGesture | undefined;
  pressGrip(point: Point): InkGesture | undefined;
  endGesture(): void;
}

const dotDistancePx = 13;
const boxMarginPx = 4;

const makeHandle = (className: string, attributes: Record<string, string> = {}) =>
  withAttributes(el("div", className), { ...attributes, hidden: "" });
const makeDot = (side: string) => makeHandle("ink-dot", { "data-side": side, title: "Drag to draw an arrow" });
const makeEnd = () => makeHandle("ink-end", { title: "Drag this end to a card or an empty area" });

/** A card's edge dots, an arrow's two ends, and a label's box with its grip. All places are screen pixels. */
export class InkHandles {
  private readonly dots = {
    top: makeDot("top"),
    right: makeDot("right"),
    bottom: makeDot("bottom"),
    left: makeDot("left"),
  };
  private readonly ends = { from: makeEnd(), to: makeEnd() };
  private readonly box = makeHandle("ink-box");
  private readonly grip = makeHandle("ink-grip");
  readonly element = el(
    "div",
    "ink-layer",
    ...Object.values(this.dots),
    this.ends.from,
    this.ends.to,
    this.box,
    this.grip,
  );

  constructor(private readonly hooks: InkHandleHooks) {
    this.element.style.setProperty("--ink-dot-zone", `${2 * dotDistancePx}px`);
    this.element.style.setProperty("--ink-dot-inside", "0px");
    for (const dot of Object.values(this.dots)) this.track(dot, () => hooks.pressDot());
    for (const side of ["from", "to"] as const) this.track(this.ends[side], () => hooks.pressEnd(side));
    this.track(this.grip, (point) => hooks.pressGrip(point));
    // Dots come up under a resting pointer, where they would otherwise stop the wheel from zooming.
    const passWheelOn = (event: WheelEvent) => {
      event.preventDefault();
      hooks.canvasElement.dispatchEvent(new WheelEvent("wheel", event));
    };
    this.element.addEventListener("wheel", passWheelOn, { passive: false });
  }

  setDrawing(drawing: boolean): void {
    this.element.classList.toggle("is-drawing", drawing);
  }

  /** A selected card has no top dot: its toolbar sits there. */
  showDots(card: Rect | undefined, selected: boolean): void {
    const ring = card && inflateRect(card, dotDistancePx);
    const centre = card && rectCentre(card);
    const shown = ring && centre;
    placeAt(this.dots.top, shown && !selected ? { x: centre.x, y: ring.y } : undefined);
    placeAt(this.dots.right, shown && { x: ring.x + ring.w, y: centre.y });
    placeAt(this.dots.bottom, shown && { x: centre.x, y: ring.y + ring.h });
    placeAt(this.dots.left, shown && { x: ring.x, y: centre.y });
  }

  showEnds(arrow: Segment | undefined): void {
    placeAt(this.ends.from, arrow?.from);
    placeAt(this.ends.to, arrow?.to);
  }

  showBox(label: Rect | undefined): void {
    const box = label && inflateRect(label, boxMarginPx);
    placeAt(this.box, box);
    placeAt(this.grip, box && { x: box.x + box.w, y: box.y + box.h });
    if (box) Object.assign(this.box.style, { width: `${box.w}px`, height: `${box.h}px` });
  }

  private track(handle: HTMLElement, press: (point: Point) => InkGesture | undefined): void {
    let gesture: InkGesture | undefined;
    const pointOf = (event: PointerEvent) => pointOnCanvas(this.hooks.canvasElement, event);
    const release = (event: PointerEvent) => {
      if (!gesture) return;
      gesture.end(pointOf(event), event.type === "pointerup");
      gesture = undefined;
      this.hooks.endGesture();
    };
    keepFocusOnPress(handle).addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      gesture = press(pointOf(event));
      if (gesture) handle.setPointerCapture(event.pointerId);
    });
    handle.addEventListener("pointermove", (event) => gesture?.move(pointOf(event)));
    handle.addEventListener("pointerup", release);
    handle.addEventListener("pointercancel", release);
  }
}

export function pointOnCanvas(canvas: HTMLCanvasElement, { clientX, clientY }: MouseEvent): Point {
  const { left, top } = canvas.getBoundingClientRect();
  return { x: clientX - left, y: clientY - top };
}

function placeAt(element: HTMLElement, point: Point | undefined): void {
  setHidden(element, !point);
  if (point) element.style.transform = `translate(${point.x}px, ${point.y}px)`;
}
