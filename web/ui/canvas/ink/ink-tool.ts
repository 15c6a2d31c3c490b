import { rectToScreen, worldToScreen } from "../../../model/camera";
import type { Card } from "../../../model/card";
import type { Point, Rect, Segment } from "../../../model/geometry";
import { type ArrowEnd, defaultInkColour, type InkColour, type InkLabel } from "../../../model/ink";
import { Listeners } from "../../../model/listeners";
import { inkContext, layoutIn } from "../paint/ink-context";
import { labelBox } from "../paint/ink-painter";
import { context2d } from "../paint/surface";
import { ArrowDrawing } from "./arrow-drawing";
import { EdgeDots } from "./edge-dots";
import { changeInkView, type InkCanvas, type InkGesture, worldPoint } from "./ink-canvas";
import { copyInk, pasteInk } from "./ink-clipboard";
import { dragArrow, dragLabel, resizeLabel } from "./ink-drags";
import { InkHandles, pointOnCanvas } from "./ink-handles";
import { arrowAt, labelAt, stubAt } from "./ink-hits";
import { type InkKind, InkSelection } from "./ink-selection";
import { InkToolbar } from "./ink-toolbar";
import { LabelField } from "./label-field";

const toolbarGapPx = { label: 20, arrow: 22 };
const canvasLayers = ".world-layer, .near-layer, .ink-layer";

/** Everything that the user does with labels and arrows. Points are screen pixels from the world canvas's corner. */
export class InkTool {
  private currentTool: InkKind | null = null;
  /** The pen for new labels and arrows: the colour chosen last. */
  private colour: InkColour = defaultInkColour;
  private readonly toolListeners = new Listeners<[InkKind | null]>();
  private readonly measuring = context2d(document.createElement("canvas"), true);
  private readonly selection: InkSelection;
  private readonly arrows: ArrowDrawing;
  private readonly dots: EdgeDots;
  private readonly field: LabelField;
  private readonly handles: InkHandles;
  private readonly toolbar: InkToolbar;

  constructor(
    stage: HTMLElement,
    private readonly canvas: InkCanvas,
  ) {
    const selection = new InkSelection(canvas);
    this.selection = selection;
    this.arrows = new ArrowDrawing(canvas, selection, () => this.setTool(null));
    this.dots = new EdgeDots(canvas);
    this.field = new LabelField(canvas, selection, (label) => this.boxOf(label));
    this.toolbar = new InkToolbar(selection, (colour) => {
      this.colour = colour;
      selection.recolour(colour);
    });
    this.handles = new InkHandles({
      canvasElement: canvas.canvasElement,
      pressDot: () => {
        const cardId = this.dots.dotsCardId;
        return cardId ? this.arrows.start({ kind: "card", cardId }, this.colour) : undefined;
      },
      pressEnd: (side) => selection.arrow && this.arrows.moveEnd(selection.arrow, side),
      pressGrip: (point) =>
        selection.label && resizeLabel(canvas, selection.label, this.boxOf(selection.label).w, point),
      endGesture: () => canvas.endGesture(),
    });
    stage.append(this.handles.element, this.toolbar.element, this.field.element);
    stage.addEventListener("pointermove", (event) => this.followPointer(event));
    stage.addEventListener("pointerleave", () => this.dots.hide());
    canvas.onFrame(() => this.update());
  }

  get tool(): InkKind | null {
    return this.currentTool;
  }

  setTool(tool: InkKind | null): void {
    if (tool === this.currentTool) return;
    this.currentTool = tool;
    if (tool) {
      this.field.finish();
      this.selection.clear();
      this.canvas.select(null);
      this.dots.hide();
    }
    this.toolListeners.emit(tool);
    this.canvas.invalidate();
  }

  onToolChange(listener: (tool: InkKind | null) => void): void {
    this.toolListeners.add(listener);
  }

  /** Answers nothing when the press belongs to a card, a group's caption or the empty canvas. */
  press(point: Point, under: { card?: Card; onGroup: boolean }): InkGesture | undefined {
    const { canvas, selection } = this;
    this.field.finish();
    if (this.currentTool === "label") {
      return onRelease((at, committed) => {
        this.setTool(null);
        if (committed) this.field.writeLabelAt(at, this.colour);
      });
    }
    if (this.currentTool === "arrow") {
      const from: ArrowEnd = under.card
        ? { kind: "card", cardId: under.card.id }
        : { kind: "point", ...worldPoint(canvas, point) };
      const gesture = this.arrows.start(from, this.colour);
      gesture.move(point);
      return gesture;
    }
    const covered = Boolean(under.card) || under.onGroup;
    const stub = stubAt(canvas, point);
    if (stub && (stub.raised || !covered)) {
      return onRelease((_at, committed) => {
        if (!committed) return;
        canvas.select(stub.cardId);
        canvas.fitCard(stub.cardId);
      });
    }
    const gesture = covered ? undefined : this.grab(point);
    if (!gesture) selection.clear();
    return gesture;
  }

  hover(point: Point, covered: boolean): "pointer" | "grab" | "none" {
    if (this.currentTool) return "none";
    const stub = stubAt(this.canvas, point);
    if (stub && (stub.raised || !covered)) return "pointer";
    return !covered && (labelAt(this.canvas, point) || arrowAt(this.canvas, point)) ? "grab" : "none";
  }

  /** True on any ink, so that no new card starts there. */
  doubleClick(point: Point): boolean {
    const label = labelAt(this.canvas, point);
    if (label) this.field.editLabel(label);
    return Boolean(label ?? stubAt(this.canvas, point) ?? arrowAt(this.canvas, point));
  }

  handleKey({ key }: Pick<KeyboardEvent, "key">): boolean {
    const { selection } = this;
    const toggle = (tool: InkKind) => this.setTool(this.currentTool === tool ? null : tool);
    if (key === "t") toggle("label");
    else if (key === "a") toggle("arrow");
    else if (key === "Escape" && this.currentTool) this.setTool(null);
    else if (key === "Escape" && selection.item) selection.clear();
    else if ((key === "Delete" || key === "Backspace") && selection.item) selection.remove();
    else if (key === "Enter" && selection.label) this.field.editLabel(selection.label);
    else return false;
    return true;
  }

  copyText(): string | undefined {
    return copyInk(this.canvas, this.selection);
  }

  pasteText(text: string): boolean {
    return pasteInk(this.canvas, this.selection, text);
  }

  private grab(point: Point): InkGesture | undefined {
    const { canvas, selection } = this;
    const label = labelAt(canvas, point);
    if (label) {
      selection.select("label", label.id);
      return dragLabel(canvas, label, point);
    }
    const arrow = arrowAt(canvas, point);
    if (!arrow) return undefined;
    selection.select("arrow", arrow.id);
    return dragArrow(canvas, arrow, point);
  }

  private followPointer(event: PointerEvent): void {
    const idle = event.buttons === 0 && !this.currentTool && !this.arrows.drawing && !this.field.isOpen;
    const overCanvas = event.target instanceof Element && event.target.closest(canvasLayers);
    if (idle && overCanvas) this.dots.follow(pointOnCanvas(this.canvas.canvasElement, event));
    else this.dots.hide();
  }

  private update(): void {
    const { canvas, selection, handles } = this;
    const { camera, viewport } = canvas;
    const room = { w: viewport.widthPx, h: viewport.heightPx };
    selection.dropIfStale();
    this.raiseCards();
    handles.setDrawing(this.arrows.drawing);
    if (this.arrows.drawing) {
      this.toolbar.show(undefined, room);
      return;
    }
    const { label, arrow } = selection;
    const box = label && canvas.inkMarks.labels.find(({ id }) => id === label.id)?.rect;
    const layout = arrow && layoutIn(inkContext(canvas), arrow);
    const ends = layout && {
      from: worldToScreen(camera, viewport, layout.segment.from),
      to: worldToScreen(camera, viewport, layout.segment.to),
    };
    this.toolbar.show(box ? anchorOverLabel(box) : ends && anchorOverArrow(ends, layout.long), room);
    const dotsCard = canvas.scene.cards.get(this.dots.dotsCardId ?? "");
    handles.showDots(
      dotsCard && rectToScreen(camera, viewport, dotsCard.rect),
      canvas.selectedIds.has(dotsCard?.id ?? ""),
    );
    handles.showEnds(ends);
    handles.showBox(this.field.isOpen ? undefined : box);
    this.field.update();
  }

  /** A raised card shows the stubs of its long arrows above its neighbours. */
  private raiseCards(): void {
    const { arrow } = this.selection;
    const attached = arrow ? [arrow.from, arrow.to].map((end) => (end.kind === "card" ? end.cardId : undefined)) : [];
    const raisedCardIds = [this.dots.dotsCardId, this.dots.heldCardId, ...attached].filter((id) => id !== undefined);
    if (raisedCardIds.join() !== (this.canvas.inkView.raisedCardIds ?? []).join())
      changeInkView(this.canvas, { raisedCardIds });
  }

  private boxOf(label: InkLabel): Rect {
    return labelBox(this.measuring, label, this.canvas.camera, this.canvas.viewport);
  }
}

function onRelease(end: InkGesture["end"]): InkGesture {
  return { move: () => {}, end };
}

function anchorOverLabel(box: Rect): Point {
  return { x: box.x + box.w / 2, y: box.y - toolbarGapPx.label };
}

function anchorOverArrow({ from, to }: Segment, long: boolean): Point {
  const { x, y } = long ? from : { x: (from.x + to.x) / 2, y: Math.min(from.y, to.y) };
  return { x, y: y - toolbarGapPx.arrow };
}
