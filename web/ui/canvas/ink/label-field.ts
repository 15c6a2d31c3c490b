import type { Point, Rect } from "../../../model/geometry";
import { newId } from "../../../model/ids";
import {
  cleanLabelText,
  dropLabel,
  type InkColour,
  type InkLabel,
  MAX_LABEL_LENGTH,
  putLabel,
} from "../../../model/ink";
import { markFeature } from "../../../update/usage-marks";
import { el, withAttributes } from "../../kit/dom";
import { changeInkView, type InkCanvas, worldPoint } from "./ink-canvas";
import type { InkSelection } from "./ink-selection";

const placeholder = "Label";
const newLabel = { sizePx: 36, riseOfSize: 0.7 };

/** The text field that stands in a label's place while it is written. */
export class LabelField {
  readonly element = withAttributes(el("input", "ink-field"), {
    type: "text",
    maxlength: String(MAX_LABEL_LENGTH),
    placeholder,
    "aria-label": placeholder,
    spellcheck: "false",
    hidden: "",
  });
  private editing: { label: InkLabel; isNew: boolean } | null = null;

  constructor(
    private readonly canvas: InkCanvas,
    private readonly selection: InkSelection,
    private readonly boxOf: (label: InkLabel) => Rect,
  ) {
    this.element.addEventListener("input", () => this.place());
    this.element.addEventListener("blur", () => this.finish());
    this.element.addEventListener("keydown", (event) => {
      if (event.isComposing) return;
      event.stopPropagation();
      if (event.key !== "Enter" && event.key !== "Escape") return;
      event.preventDefault();
      this.finish();
    });
  }

  get isOpen(): boolean {
    return this.editing !== null;
  }

  writeLabelAt(point: Point, colour: InkColour): void {
    const sizeWorld = newLabel.sizePx / this.canvas.camera.zoom;
    const { x, y } = worldPoint(this.canvas, point);
    this.open({ id: newId(), text: "", x, y: y - newLabel.riseOfSize * sizeWorld, sizeWorld, colour }, true);
  }

  editLabel(label: InkLabel): void {
    this.selection.select("label", label.id);
    this.open(label, false);
  }

  /** Follows the camera, and gives up an edit whose label or whose canvas is gone. */
  update(): void {
    if (!this.editing) return;
    if (this.currentLabel() && this.canvas.inkView.editingLabelId === this.editing.label.id) this.place();
    else this.close();
  }

  finish(): void {
    const isNew = this.editing?.isNew;
    const label = this.currentLabel();
    this.close();
    if (!label) return;
    const { canvas, selection } = this;
    const text = cleanLabelText(this.element.value);
    if (!text) {
      if (!isNew) canvas.setInk(dropLabel(canvas.ink, label.id), "deleting a label");
      selection.clear();
      return;
    }
    if (text !== label.text)
      canvas.setInk(putLabel(canvas.ink, { ...label, text }), isNew ? "writing a label" : "editing a label");
    if (isNew) markFeature("label");
    selection.select("label", label.id);
  }

  private open(label: InkLabel, isNew: boolean): void {
    this.finish();
    this.editing = { label, isNew };
    this.element.value = label.text;
    this.element.hidden = false;
    changeInkView(this.canvas, { editingLabelId: label.id });
    this.place();
    this.element.focus({ preventScroll: true });
    this.element.select();
  }

  private close(): void {
    if (!this.editing) return;
    this.editing = null;
    this.element.blur();
    this.element.hidden = true;
    changeInkView(this.canvas, { editingLabelId: undefined });
  }

  /** A stored label may have been restyled since the field opened. */
  private currentLabel(): InkLabel | undefined {
    const { editing } = this;
    if (!editing || editing.isNew) return editing?.label;
    return this.canvas.ink.labels.find(({ id }) => id === editing.label.id);
  }

  private place(): void {
    const label = this.currentLabel();
    if (!label) return;
    const fontPx = label.sizeWorld * this.canvas.camera.zoom;
    const box = this.boxOf({ ...label, text: this.element.value || placeholder });
    Object.assign(this.element.style, {
      fontSize: `${fontPx}px`,
      width: `${box.w + fontPx}px`,
      height: `${box.h}px`,
      color: `var(--pen-${label.colour})`,
      transform: `translate(${box.x}px, ${box.y}px)`,
    });
  }
}
