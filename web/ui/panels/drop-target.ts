import type { Card } from "../../model/card";
import type { Point } from "../../model/geometry";
import { findUrls, isUrlList } from "../../model/links";
import { shortened } from "../../model/phrases";
import type { CanvasController } from "../canvas/controller/canvas-controller";
import { canvasPoint } from "../canvas/input/gesture";
import { moveTo, placeInside, sizeOf } from "../kit/anchoring";
import { el, setHidden, setText, withAttributes } from "../kit/dom";

const LABEL_OFFSET = 16;
const LABEL_TITLE_LENGTH = 32;

export interface DropHooks {
  /** The card that takes a drop at this point of the canvas. */
  targetAt(point: Point): Card | undefined;
  isBlankNewCard(cardId: string): boolean;
  newCardFromFiles(files: File[]): void;
  newCardFromUrl(url: string): void;
  attachFiles(cardId: string, files: File[]): void;
  attachUrls(cardId: string, urls: string[]): void;
  onFiles(files: File[], worldPoint: Point): void;
  onText(text: string, worldPoint: Point): void;
}

/** Files, links and text dragged in from outside: on a card they become attachments, anywhere else cards. */
export class DropTarget {
  private readonly label = withAttributes(el("div", "drop-label"), { hidden: "" });

  constructor(
    private readonly stage: HTMLElement,
    private readonly controller: Pick<CanvasController, "setDropTarget" | "notePointer" | "placementPoint">,
    private readonly hooks: DropHooks,
  ) {
    stage.append(this.label);
    for (const type of ["dragenter", "dragover"] as const)
      stage.addEventListener(type, (event) => this.dragOver(event));
    stage.addEventListener("dragleave", ({ relatedTarget }) => {
      if (!(relatedTarget instanceof Node && stage.contains(relatedTarget))) this.mark(undefined);
    });
    stage.addEventListener("drop", (event) => this.drop(event));
  }

  private dragOver(event: DragEvent): void {
    event.preventDefault();
    if (event.dataTransfer) event.dataTransfer.dropEffect = "copy";
    const point = canvasPoint(this.stage, event);
    const target = this.hooks.targetAt(point);
    this.mark(target);
    if (!target) return;
    const title = shortened(target.title || "card", LABEL_TITLE_LENGTH);
    setText(
      this.label,
      this.hooks.isBlankNewCard(target.id) ? "Drop to create a card" : `Drop to attach to “${title}”`,
    );
    const beside = { x: point.x + LABEL_OFFSET, y: point.y + LABEL_OFFSET };
    moveTo(this.label, placeInside(beside, sizeOf(this.label), sizeOf(this.stage)));
  }

  private mark(target: Card | undefined): void {
    this.controller.setDropTarget(target?.id ?? null);
    setHidden(this.label, !target);
  }

  private drop(event: DragEvent): void {
    event.preventDefault();
    const point = canvasPoint(this.stage, event);
    const target = this.hooks.targetAt(point);
    this.mark(undefined);
    const data = event.dataTransfer;
    if (!data) return;
    const files = [...data.files];
    const text = data.getData("text/uri-list") || data.getData("text/plain");
    if (target && this.dropOnCard(target.id, files, text)) return;
    this.controller.notePointer(point);
    if (files.length > 0) this.hooks.onFiles(files, this.controller.placementPoint());
    else if (text) this.hooks.onText(text, this.controller.placementPoint());
  }

  /** False for a text that is not only addresses, which falls through to the canvas. */
  private dropOnCard(cardId: string, files: File[], text: string): boolean {
    const { hooks } = this;
    const blank = hooks.isBlankNewCard(cardId);
    if (files.length > 0) {
      if (blank) hooks.newCardFromFiles(files);
      else hooks.attachFiles(cardId, files);
      return true;
    }
    const urls = isUrlList(text) ? findUrls(text) : [];
    if (!urls[0]) return false;
    if (blank) hooks.newCardFromUrl(urls[0]);
    else hooks.attachUrls(cardId, urls);
    return true;
  }
}
