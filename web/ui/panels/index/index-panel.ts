import type { Card } from "../../../model/card";
import { cardCountText } from "../../../model/card-texts";
import type { Point } from "../../../model/geometry";
import { Listeners } from "../../../model/listeners";
import { dotted } from "../../../model/phrases";
import type { Scene } from "../../../model/scene";
import { consume, el, setText, withAttributes } from "../../kit/dom";
import { makeKey, setKeyActive } from "../../kit/keys";
import { SegmentedSwitch, type SwitchChoice } from "../../kit/segmented-switch";
import { IndexLayout } from "./index-layout";
import { IndexList } from "./index-list";
import { listedFacts } from "./index-rows";
import { type IndexOrder, indexSections, sortByTitle } from "./index-sections";

const PANEL_ID = "index-panel";

const ORDERS: SwitchChoice<IndexOrder>[] = [
  { value: "groups", label: "Groups" },
  { value: "kind", label: "Kind" },
  { value: "title", label: "A-Z" },
  { value: "date", label: "Date" },
  { value: "time", label: "Time" },
];

export interface IndexCanvas {
  readonly scene: Scene;
  readonly selectedId: string | null;
  readonly nowIds: readonly string[];
  select(id: string): void;
  fitCard(id: string): void;
  openCard(id: string, face: "content"): void;
  onCardChange(listener: (card: Card) => void): void;
  onCardRemove(listener: () => void): void;
  onGroupsChange(listener: () => void): void;
  onNowChange(listener: () => void): void;
  onFrame(listener: () => void): void;
}

export interface IndexHooks {
  /** `at` is in client pixels. */
  openMenu(cardId: string, at: Point): void;
}

/** The outline of the open canvas, in a column at the left of the stage. It does no work while hidden. */
export class IndexPanel {
  private readonly element = withAttributes(el("div", "index-panel"), { id: PANEL_ID, hidden: "" });
  private readonly context = el("div", "index-context");
  private readonly list = new IndexList(this.element, (key) => this.toggleFold(key));
  private readonly orderSwitch: SegmentedSwitch<IndexOrder>;
  private readonly visibilityListeners = new Listeners<[boolean]>();
  private readonly foldedKeys = new Set<string>();
  private order: IndexOrder = "groups";
  private canvasTitle = "";
  /** The cards as last drawn, by id and in title order. */
  private listed = new Map<string, Card>();
  private byTitle: Card[] = [];
  /** Requests are gathered into one redraw a frame, so that the index keeps up with the canvas. */
  private redrawFrame: number | undefined;

  constructor(
    private readonly stage: HTMLElement,
    private readonly canvas: IndexCanvas,
    hooks: IndexHooks,
  ) {
    this.orderSwitch = new SegmentedSwitch({
      name: "Order the index",
      size: "panel",
      choices: ORDERS,
      value: this.order,
      onChoose: (order) => this.setOrder(order),
    });
    this.orderSwitch.element.classList.add("index-orders");
    const heading = el("div", "index-heading", el("h2", "index-title", "Index"), this.context);
    this.element.append(el("div", "index-head", heading), this.orderSwitch.element, this.list.element);
    stage.append(this.element);

    this.onRow("click", (id) => this.goTo(id));
    this.onRow("dblclick", (id) => canvas.openCard(id, "content"));
    this.onRow("contextmenu", (id, event) => hooks.openMenu(id, { x: event.clientX, y: event.clientY }));
    this.list.element.addEventListener("keydown", (event) => this.handleKey(event));

    canvas.onCardChange((card) => this.cardChanged(card));
    canvas.onCardRemove(() => this.requestRedraw());
    canvas.onGroupsChange(() => this.requestRedraw());
    canvas.onNowChange(() => this.requestRedraw());
    canvas.onFrame(() => this.followCanvas());
  }

  get isOpen(): boolean {
    return !this.element.hidden;
  }

  show(): void {
    this.setOpen(true);
  }

  hide(): void {
    this.setOpen(false);
  }

  toggle(): void {
    this.setOpen(!this.isOpen);
  }

  onVisibilityChange(listener: (shown: boolean) => void): void {
    this.visibilityListeners.add(listener);
  }

  setCanvasTitle(title: string): void {
    this.canvasTitle = title;
    this.requestRedraw();
  }

  setOrder(order: IndexOrder): void {
    if (order === this.order) return;
    this.order = order;
    this.orderSwitch.set(order);
    this.list.element.scrollTop = 0;
    if (this.isOpen) this.redrawAtSelection();
  }

  private setOpen(open: boolean): void {
    if (open === this.isOpen) return;
    this.element.hidden = !open;
    this.stage.classList.toggle("has-index", open);
    if (open) this.redrawAtSelection();
    this.visibilityListeners.emit(open);
  }

  private toggleFold(key: string): void {
    if (!this.foldedKeys.delete(key)) this.foldedKeys.add(key);
    this.redraw();
  }

  private cardChanged(card: Card): void {
    if (!this.isOpen) return;
    const listed = this.listed.get(card.id);
    if (!listed || listedFacts(listed) !== listedFacts(card)) this.requestRedraw();
  }

  private followCanvas(): void {
    if (!this.isOpen) return;
    // Cards that are being loaded arrive without a change notice.
    if (this.canvas.scene.cards.size !== this.byTitle.length) this.requestRedraw();
    const { selectedId } = this.canvas;
    if (selectedId === null || this.listed.has(selectedId)) this.list.mark(selectedId);
  }

  private requestRedraw(): void {
    if (!this.isOpen) return;
    this.redrawFrame ??= requestAnimationFrame(() => {
      this.redrawFrame = undefined;
      if (!this.isOpen) return;
      this.redraw();
      this.list.mark(this.canvas.selectedId);
    });
  }

  private redrawAtSelection(): void {
    this.redraw();
    this.list.mark(this.canvas.selectedId, true);
  }

  private redraw(): void {
    const { cards, groups } = this.canvas.scene;
    this.listed = new Map(cards);
    this.byTitle = sortByTitle(cards, this.byTitle);
    setText(this.context, dotted([this.canvasTitle, cards.size > 0 && cardCountText(cards.size)]));
    const layout = new IndexLayout(indexSections(this.order, this.byTitle, groups.values()), this.foldedKeys);
    this.list.show({ layout, order: this.order, nowIds: new Set(this.canvas.nowIds) });
  }

  private onRow(type: "click" | "dblclick" | "contextmenu", act: (cardId: string, event: MouseEvent) => void): void {
    this.list.element.addEventListener(type, (event) => {
      const id = event.target instanceof Element && event.target.closest<HTMLElement>(".index-row")?.dataset.cardId;
      if (id) act(id, event);
    });
  }

  private goTo(id: string): void {
    this.canvas.select(id);
    this.canvas.fitCard(id);
  }

  private handleKey(event: KeyboardEvent): void {
    if (event.key === "Enter" && event.target !== this.list.element) {
      // Enter on a section's head folds it, and must not also open the selected card.
      event.stopPropagation();
      return;
    }
    if (!["ArrowDown", "ArrowUp", "Enter"].includes(event.key)) return;
    const cards = this.list.layout.rowCards();
    if (cards.length === 0) return;
    consume(event);
    const at = cards.findIndex(({ id }) => id === this.canvas.selectedId);
    const target =
      event.key === "Enter"
        ? cards[at]
        : cards.at(event.key === "ArrowDown" ? (at + 1) % cards.length : Math.max(at, 0) - 1);
    if (!target) return;
    if (event.key === "Enter") this.canvas.openCard(target.id, "content");
    else this.goTo(target.id);
  }
}

/** Adds the key that shows and hides the index to the stage's corner. */
export function addIndexKey(corner: HTMLElement, panel: IndexPanel): void {
  const key = makeKey({ icon: "index", title: "Index (I)", active: panel.isOpen, onClick: () => panel.toggle() });
  key.classList.add("index-key");
  key.setAttribute("aria-controls", PANEL_ID);
  panel.onVisibilityChange((shown) => setKeyActive(key, shown));
  corner.append(key);
}
