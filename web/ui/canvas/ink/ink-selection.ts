import {
  ARROW_WIDTH_STEP,
  dropArrow,
  dropLabel,
  type InkArrow,
  type InkColour,
  type InkLabel,
  MIN_ARROW_WIDTH_PX,
  putArrow,
  putLabel,
  reverseArrow,
} from "../../../model/ink";
import { inkContext, layoutIn } from "../paint/ink-context";
import type { InkCanvas } from "./ink-canvas";

export type InkKind = "label" | "arrow";

/** The one selected label or arrow, and what the toolbar and the keys do to it. */
export class InkSelection {
  private selected: { kind: InkKind; id: string } | null = null;

  constructor(private readonly canvas: InkCanvas) {}

  get label(): InkLabel | undefined {
    const { selected } = this;
    return selected?.kind === "label" ? this.canvas.ink.labels.find(({ id }) => id === selected.id) : undefined;
  }

  get arrow(): InkArrow | undefined {
    const { selected } = this;
    return selected?.kind === "arrow" ? this.canvas.ink.arrows.find(({ id }) => id === selected.id) : undefined;
  }

  get item(): InkLabel | InkArrow | undefined {
    return this.label ?? this.arrow;
  }

  /** An ink selection and a card selection exclude each other. */
  select(kind: InkKind, id: string): void {
    this.selected = { kind, id };
    this.canvas.select(null);
    this.canvas.invalidate();
  }

  clear(): void {
    if (!this.selected) return;
    this.selected = null;
    this.canvas.invalidate();
  }

  /** Lets go once a card is selected, or the item is no longer on the canvas. */
  dropIfStale(): void {
    if (this.canvas.selectedIds.size > 0 || !this.item) this.selected = null;
  }

  remove(): void {
    const { canvas, label, arrow } = this;
    if (label) canvas.setInk(dropLabel(canvas.ink, label.id), "deleting a label");
    if (arrow) canvas.setInk(dropArrow(canvas.ink, arrow.id), "deleting an arrow");
    this.clear();
  }

  recolour(colour: InkColour): void {
    const { canvas, label, arrow } = this;
    if (this.item?.colour === colour) return;
    if (label) canvas.setInk(putLabel(canvas.ink, { ...label, colour }), "changing the color of a label");
    if (arrow) canvas.setInk(putArrow(canvas.ink, { ...arrow, colour }), "changing the color of an arrow");
  }

  /** Starts from the width that the arrow shows, which its cards may cap below the stored one. */
  stepWidth(direction: "thinner" | "thicker"): void {
    const { canvas, arrow } = this;
    if (!arrow) return;
    const shown = Math.min(arrow.widthWorld, layoutIn(inkContext(canvas), arrow)?.widthWorld ?? arrow.widthWorld);
    const factor = direction === "thicker" ? ARROW_WIDTH_STEP : 1 / ARROW_WIDTH_STEP;
    const widthWorld = Math.max(shown * factor, MIN_ARROW_WIDTH_PX / canvas.camera.zoom);
    if (widthWorld === arrow.widthWorld) return;
    canvas.setInk(putArrow(canvas.ink, { ...arrow, widthWorld }), "changing the thickness of an arrow");
  }

  reverse(): void {
    const { canvas, arrow } = this;
    if (arrow) canvas.setInk(putArrow(canvas.ink, reverseArrow(arrow)), "reversing an arrow");
  }
}
