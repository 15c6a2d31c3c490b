import type { Camera, ViewInsets, Viewport } from "../../model/camera";
import type { Card } from "../../model/card";
import { atLeastLevel, type DetailLevel } from "../../model/detail-levels";
import { canSetHours } from "../../model/estimates";
import { containsPoint, type Point, type Rect, type Size } from "../../model/geometry";
import type { Scene } from "../../model/scene";
import { shortTime } from "../../model/time";
import { freeStrip, moveTo } from "../kit/anchoring";
import { consume, el, keepFocusOnPress, setHidden, withAttributes } from "../kit/dom";
import { fitLabelText } from "../kit/fit-label";

const GRIP_SIZE = 18;

export interface GripCanvas {
  readonly scene: Scene;
  readonly camera: Camera;
  readonly viewport: Viewport;
  readonly viewInsets: ViewInsets;
  readonly selectedId: string | null;
  readonly selectedIds: ReadonlySet<string>;
  screenRectOf(card: Card): Rect;
  detailLevelOf(id: string): DetailLevel | undefined;
  beginMove(ids: string[]): void;
  setResizing(id: string, on: boolean): void;
  resizeCard(id: string, size: Size): void;
  endGesture(): void;
  invalidate(): void;
  onFrame(listener: () => void): void;
}

interface Drag {
  cardId: string;
  pointer: Point;
  size: Size;
}

/** The handle at the corner of a card whose hours are set by hand. While it is dragged the card shows its hours. */
export class ResizeGrip {
  private readonly grip = withAttributes(el("button", "resize-grip"), {
    type: "button",
    title: "Resize",
    "aria-label": "Resize the card",
    hidden: "",
  });
  private readonly label = withAttributes(el("div", "size-label"), { hidden: "" });
  private drag: Drag | undefined;

  constructor(
    stage: HTMLElement,
    private readonly canvas: GripCanvas,
    private readonly hooks: { yields(): boolean },
  ) {
    stage.append(keepFocusOnPress(this.grip), this.label);
    this.grip.addEventListener("pointerdown", (event) => this.begin(event));
    // On the window, since the grip hides when the card is dragged too small for it and the drag must still end.
    window.addEventListener("pointermove", (event) => this.move(event), true);
    window.addEventListener("pointerup", () => this.end(), true);
    window.addEventListener("pointercancel", () => this.end(), true);
    canvas.onFrame(() => this.update());
  }

  private card(): Card | undefined {
    const { scene, selectedId, selectedIds } = this.canvas;
    const card = selectedId && selectedIds.size === 1 ? scene.cards.get(selectedId) : undefined;
    if (!card || this.hooks.yields() || !canSetHours(card)) return undefined;
    return atLeastLevel(this.canvas.detailLevelOf(card.id), "mid") ? card : undefined;
  }

  private update(): void {
    const card = this.card();
    const { x, y, w, h } = card ? this.canvas.screenRectOf(card) : { x: 0, y: 0, w: 0, h: 0 };
    // A corner under a side panel has no grip: the index panel stands below it.
    const shown =
      card && containsPoint(freeStrip(this.canvas.viewport, this.canvas.viewInsets), { x: x + w, y: y + h });
    setHidden(this.grip, !shown);
    setHidden(this.label, !shown || !this.drag);
    if (!shown) return;
    if (this.drag) {
      fitLabelText(this.label, shortTime(card.hours), w, h);
      moveTo(this.label, { x: x + w / 2, y: y + h / 2 });
    }
    moveTo(this.grip, { x: x + w - GRIP_SIZE / 2, y: y + h - GRIP_SIZE / 2 });
  }

  private begin(event: PointerEvent): void {
    const card = this.card();
    if (event.button !== 0 || !card || this.drag) return;
    consume(event);
    this.grip.setPointerCapture(event.pointerId);
    this.drag = { cardId: card.id, pointer: { x: event.clientX, y: event.clientY }, size: card.rect };
    this.grip.classList.add("is-dragging");
    this.canvas.beginMove([card.id]);
    this.canvas.setResizing(card.id, true);
  }

  private move({ clientX, clientY }: PointerEvent): void {
    if (!this.drag) return;
    const { cardId, pointer, size } = this.drag;
    const { zoom } = this.canvas.camera;
    this.canvas.resizeCard(cardId, {
      w: size.w + (clientX - pointer.x) / zoom,
      h: size.h + (clientY - pointer.y) / zoom,
    });
  }

  private end(): void {
    if (!this.drag) return;
    this.canvas.setResizing(this.drag.cardId, false);
    this.drag = undefined;
    this.grip.classList.remove("is-dragging");
    this.canvas.endGesture();
    this.canvas.invalidate();
  }
}
