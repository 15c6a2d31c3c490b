import type { ViewInsets, Viewport } from "../../model/camera";
import type { Card } from "../../model/card";
import { type Rect, rectsOverlap } from "../../model/geometry";
import type { Scene } from "../../model/scene";
import { freeStrip, moveTo, placeBeside, sizeOf } from "../kit/anchoring";
import { el, setHidden, setText, withAttributes } from "../kit/dom";

const GAP = 8;

export interface LabelCanvas {
  readonly scene: Scene;
  readonly viewport: Viewport;
  readonly viewInsets: ViewInsets;
  readonly hoverId: string | null;
  readonly selectedId: string | null;
  readonly selectedIds: ReadonlySet<string>;
  screenRectOf(card: Card): Rect;
  showsTitle(id: string): boolean;
  onFrame(listener: () => void): void;
}

/** The title of the hovered or the one selected card, beside it, while the card is too small to show it. */
export class CardLabel {
  private readonly element = withAttributes(el("div", "card-label"), { "aria-hidden": "true", hidden: "" });

  constructor(
    stage: HTMLElement,
    private readonly canvas: LabelCanvas,
  ) {
    stage.append(this.element);
    canvas.onFrame(() => this.update());
  }

  private update(): void {
    const { scene, viewport, hoverId, selectedId, selectedIds } = this.canvas;
    const id = hoverId ?? (selectedIds.size === 1 ? selectedId : null);
    const card = id && !this.canvas.showsTitle(id) ? scene.cards.get(id) : undefined;
    // A card out of sight, or behind a side panel, would leave its label alone at the edge.
    const strip = freeStrip(viewport, this.canvas.viewInsets);
    const rect = card && this.canvas.screenRectOf(card);
    const shown = card && rect && rectsOverlap(rect, strip);
    setHidden(this.element, !shown);
    if (!shown) return;
    setText(this.element, card.title);
    const at = placeBeside({ ...rect, x: rect.x - strip.x }, sizeOf(this.element), strip, "bottom", GAP);
    moveTo(this.element, { x: at.x + strip.x, y: at.y });
  }
}
