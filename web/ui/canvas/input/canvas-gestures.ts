import { screenToWorld } from "../../../model/camera";
import type { Card } from "../../../model/card";
import type { Point, Rect } from "../../../model/geometry";
import { containsPoint } from "../../../model/geometry";
import type { WheelMode } from "../../../model/settings";
import { isTypingTarget } from "../../kit/dom";
import type { CanvasController } from "../controller/canvas-controller";
import type { GroupHandle } from "../paint/render-state";
import type { Gesture } from "./gesture";
import { canvasPoint } from "./gesture";
import { Marquee } from "./marquee";
import { cardGesture, groupGesture, panGesture } from "./move-gestures";
import type { NavigationKind } from "./navigation-mode";
import { handleWheel } from "./wheel";

const PRIMARY_BUTTON = 0;
const MIDDLE_BUTTON = 1;
const OWN_CONTEXT_MENU =
  ".reader, .new-card-search, .search, .now-corner, .switcher, .index-panel, .archive, .settings";

/** The ink tool gets the first say on every press, hover and double click. */
export interface GestureInk {
  press(point: Point, under: { card: Card | undefined; onGroup: boolean }): Gesture | undefined;
  hover(point: Point, overCardOrCaption: boolean): "grab" | "pointer" | "none";
  doubleClick(point: Point): boolean;
}

export interface GestureHooks {
  navigationMode(): NavigationKind;
  wheelMode(): WheelMode;
  renameGroup(groupId: string, handle: GroupHandle): void;
  openCard(cardId: string): void;
  openMenu(cardId: string, clientPoint: Point): void;
  drawCard(worldRect: Rect): void;
  newCardAt(worldPoint: Point): void;
  ink?: GestureInk;
}

/** Turns the pointer and the wheel on the canvas into operations of the controller, one gesture at a time. */
export class CanvasGestures {
  private readonly marquee: Marquee;
  private active: { gesture: Gesture; pointerId: number } | undefined;
  /** Space is held. */
  private panReady = false;

  constructor(
    private readonly canvas: HTMLElement,
    cardLayer: HTMLElement,
    private readonly controller: CanvasController,
    private readonly hooks: GestureHooks,
  ) {
    this.marquee = new Marquee(controller);
    canvas.parentElement?.append(this.marquee.element);
    canvas.parentElement?.addEventListener("contextmenu", (event) => this.openMenu(event));
    canvas.addEventListener("pointerdown", (event) => this.press(event));
    canvas.addEventListener("pointermove", (event) => this.move(event));
    canvas.addEventListener("pointerup", (event) => this.release(event, true));
    canvas.addEventListener("pointercancel", (event) => this.release(event, false));
    canvas.addEventListener("pointerleave", () => this.leave());
    canvas.addEventListener("dblclick", (event) => this.doubleClick(canvasPoint(canvas, event)));
    for (const layer of [canvas, cardLayer]) {
      layer.addEventListener("wheel", (event) => handleWheel(event, controller, hooks.wheelMode()), { passive: false });
    }
    // The engine pastes on a middle click wherever it lands, which on the canvas would make a card of every pan.
    window.addEventListener("pointerup", (event) => {
      if (event.button === MIDDLE_BUTTON && !isTypingTarget(event)) event.preventDefault();
    });
    window.addEventListener("keydown", (event) => {
      if (event.code !== "Space" || isTypingTarget(event)) return;
      event.preventDefault();
      this.setPanReady(true);
    });
    window.addEventListener("keyup", (event) => event.code === "Space" && this.setPanReady(false));
    window.addEventListener("blur", () => this.setPanReady(false));
  }

  private setPanReady(on: boolean): void {
    this.panReady = on;
    this.canvas.classList.toggle("is-pan-ready", on);
  }

  private press(event: PointerEvent): void {
    if (event.button !== PRIMARY_BUTTON && event.button !== MIDDLE_BUTTON) return;
    const point = canvasPoint(this.canvas, event);
    this.finish(point, false);
    this.canvas.setPointerCapture(event.pointerId);
    const forcedPan = event.button === MIDDLE_BUTTON || this.panReady;
    const gesture = forcedPan ? panGesture(this.controller, point) : this.gestureAt(point, event);
    this.active = { gesture, pointerId: event.pointerId };
  }

  private gestureAt(point: Point, { shiftKey, ctrlKey, metaKey }: PointerEvent): Gesture {
    const { controller, hooks } = this;
    const { handle, onPencil, card } = this.under(point);
    const ink = hooks.ink?.press(point, { card, onGroup: handle !== undefined });
    if (ink) return ink;
    if (handle) return groupGesture(controller, point, handle.id, onPencil ? () => this.rename(handle.id) : undefined);
    if (card) {
      if (shiftKey) controller.toggleSelect(card.id);
      return cardGesture(controller, point, card.id, shiftKey);
    }
    if (hooks.navigationMode() === "draw") return this.marquee.drawGesture(point, (rect) => hooks.drawCard(rect));
    if (shiftKey) return this.marquee.selectGesture(point, [...controller.selectedIds]);
    if (ctrlKey || metaKey) return this.marquee.selectGesture(point, []);
    return panGesture(controller, point);
  }

  private move(event: PointerEvent): void {
    const point = canvasPoint(this.canvas, event);
    this.controller.notePointer(point);
    if (!this.active) this.hover(point);
    else if (event.pointerId === this.active.pointerId) this.active.gesture.move(point);
  }

  private hover(point: Point): void {
    const { handle, onPencil, card } = this.under(point);
    this.controller.setHoverGroup(handle?.id ?? null);
    this.controller.setHover(card?.id ?? null);
    const ink = this.hooks.ink?.hover(point, Boolean(handle ?? card));
    this.canvas.classList.toggle("is-handle", (handle !== undefined && !onPencil) || ink === "grab");
    this.canvas.classList.toggle("is-rename", onPencil || ink === "pointer");
  }

  private release(event: PointerEvent, committed: boolean): void {
    if (event.pointerId === this.active?.pointerId) this.finish(canvasPoint(this.canvas, event), committed);
  }

  private finish(point: Point, committed: boolean): void {
    const gesture = this.active?.gesture;
    if (!gesture) return;
    this.active = undefined;
    gesture.end(point, committed);
    this.controller.endGesture();
    this.canvas.classList.remove("is-panning", "is-dragging", "is-grabbing");
  }

  private leave(): void {
    this.controller.notePointer(null);
    if (!this.active) this.controller.setHover(null);
  }

  private doubleClick(point: Point): void {
    const { controller, hooks } = this;
    const { handle, card } = this.under(point);
    if (handle) this.rename(handle.id);
    else if (card) hooks.openCard(card.id);
    else if (!hooks.ink?.doubleClick(point) && hooks.navigationMode() !== "draw") {
      hooks.newCardAt(screenToWorld(controller.camera, controller.viewport, point));
    }
  }

  private openMenu(event: MouseEvent): void {
    if (isTypingTarget(event) || (event.target instanceof Element && event.target.closest(OWN_CONTEXT_MENU))) return;
    event.preventDefault();
    const card = this.controller.cardAtScreen(canvasPoint(this.canvas, event));
    if (!card) return;
    if (!this.controller.selectedIds.has(card.id)) this.controller.select(card.id);
    this.hooks.openMenu(card.id, { x: event.clientX, y: event.clientY });
  }

  private rename(groupId: string): void {
    const handle = this.controller.groupHandle(groupId);
    if (handle) this.hooks.renameGroup(groupId, handle);
  }

  /** A group's caption or a card, never both. */
  private under(point: Point): { handle?: GroupHandle; onPencil: boolean; card?: Card } {
    const groupId = this.controller.groupHandleAt(point);
    const handle = groupId === undefined ? undefined : this.controller.groupHandle(groupId);
    if (handle) return { handle, onPencil: containsPoint(handle.pencil, point) };
    return { card: this.controller.cardAtScreen(point), onPencil: false };
  }
}
