import { rectToScreen, visibleWorldRect } from "../../../model/camera";
import type { Card } from "../../../model/card";
import { containsRect, type Rect } from "../../../model/geometry";
import type { CanvasController } from "../../canvas/controller/canvas-controller";
import { moveTo, placeBeside, sizeOf } from "../../kit/anchoring";
import { onOutsidePress } from "../../kit/dismiss";
import { consume, el, withAttributes } from "../../kit/dom";
import { makeButton } from "../../kit/keys";

export type DialogCanvas = Pick<CanvasController, "scene" | "camera" | "viewport" | "onFrame" | "invalidate">;

export interface CardDialogOptions {
  name: string;
  /** What stands before the Cancel button. */
  content: HTMLElement[];
  /** The card to stand next to. The dialog closes when there is none. */
  anchor(): Card | undefined;
  confirm(): void;
}

const GAP_PX = 10;
/** The margin with which a card that is not wholly in view is brought into it. */
export const DIALOG_FIT_MARGIN = 0.25;

export function isInView({ camera, viewport }: DialogCanvas, rect: Rect): boolean {
  return containsRect(visibleWorldRect(camera, viewport), rect);
}

/** A one-row question that follows a card. Enter confirms; Escape, Cancel and a press outside close it. */
export class CardDialog {
  readonly element: HTMLElement;
  private readonly cancel = makeButton("confirm-button", () => this.close(), "Cancel");

  constructor(
    stage: HTMLElement,
    private readonly controller: DialogCanvas,
    private readonly options: CardDialogOptions,
  ) {
    this.element = withAttributes(el("div", "confirm", ...options.content, this.cancel), {
      role: "dialog",
      "aria-label": options.name,
      hidden: "",
    });
    this.element.addEventListener("keydown", (event) => this.keyDown(event));
    onOutsidePress(this.element, () => this.close());
    controller.onFrame(() => this.place());
    stage.append(this.element);
  }

  get isOpen(): boolean {
    return !this.element.hidden;
  }

  open(): void {
    this.element.hidden = false;
    this.place();
    this.controller.invalidate();
  }

  close(): void {
    if (!this.isOpen) return;
    this.element.querySelector<HTMLElement>(":focus")?.blur();
    this.element.hidden = true;
    // The card toolbar and the resize grip, which step back for a dialog, look again in the next frame.
    this.controller.invalidate();
  }

  private keyDown(event: KeyboardEvent): void {
    if (event.isComposing || (event.key !== "Escape" && event.key !== "Enter")) return;
    consume(event);
    if (event.key === "Escape" || event.target === this.cancel) this.close();
    else this.options.confirm();
  }

  private place(): void {
    if (!this.isOpen) return;
    const card = this.options.anchor();
    if (!card) {
      this.close();
      return;
    }
    const { camera, viewport } = this.controller;
    const room = { w: viewport.widthPx, h: viewport.heightPx };
    const anchor = rectToScreen(camera, viewport, card.rect);
    moveTo(this.element, placeBeside(anchor, sizeOf(this.element), room, "top", GAP_PX));
  }
}
