import { el, withAttributes } from "../../kit/dom";
import { IndexLayout, indexMeasures, type SectionSlice } from "./index-layout";
import { cardRow, listedFacts, sectionHead } from "./index-rows";
import type { IndexOrder } from "./index-sections";

/** Rows are built in stretches of this height, one beyond each end of what is in view. */
const STRETCH_PX = 400;

export interface IndexContent {
  layout: IndexLayout;
  order: IndexOrder;
  nowIds: ReadonlySet<string>;
}

/** The scrolling part of the index. Only the rows in and near the view exist, however many cards there are. */
export class IndexList {
  readonly element = withAttributes(el("div", "index-list"), { role: "list", tabindex: "0" });
  private readonly sheet = el("div", "index-sheet");
  private readonly empty = el("p", "index-empty", "No cards on this canvas yet.");
  private readonly rows = new Map<string, HTMLElement>();
  private content: IndexContent = { layout: new IndexLayout(), order: "groups", nowIds: new Set() };
  private drawnKey = "";
  private markedId: string | null = null;

  constructor(
    private readonly panel: HTMLElement,
    private readonly toggleFold: (key: string) => void,
  ) {
    this.element.append(this.sheet, this.empty);
    this.element.style.setProperty("--index-head-height", `${indexMeasures.head}px`);
    this.element.style.setProperty("--index-row-height", `${indexMeasures.row}px`);
    this.element.addEventListener("scroll", () => this.draw());
    window.addEventListener("resize", () => this.draw());
  }

  get layout(): IndexLayout {
    return this.content.layout;
  }

  show(content: IndexContent): void {
    this.content = content;
    this.sheet.style.height = `${content.layout.height}px`;
    this.empty.hidden = content.layout.height > 0;
    this.draw();
  }

  /** Marks the selected card's row. It is scrolled to when the selection has changed, or when `reveal` says so. */
  mark(cardId: string | null, reveal = false): void {
    if (cardId === this.markedId && !reveal) return;
    if (this.markedId) this.rows.get(this.markedId)?.classList.remove("is-selected");
    this.markedId = cardId;
    if (!cardId) return;
    this.rows.get(cardId)?.classList.add("is-selected");
    this.scrollTo(cardId);
  }

  private scrollTo(cardId: string): void {
    const top = this.layout.rowTop(cardId);
    if (top === undefined) return;
    const { scrollTop, clientHeight } = this.element;
    this.element.scrollTop = Math.min(
      Math.max(scrollTop, top + indexMeasures.row - clientHeight),
      top - indexMeasures.clearAbove,
    );
    this.draw();
  }

  private draw(): void {
    const { scrollTop, clientHeight } = this.element;
    const top = (Math.floor(scrollTop / STRETCH_PX) - 1) * STRETCH_PX;
    const slices = this.layout.between(top, top + clientHeight + 3 * STRETCH_PX);
    const key = JSON.stringify([this.content.order, slices.map((slice) => this.sliceKey(slice))]);
    if (key === this.drawnKey) return;
    this.drawnKey = key;
    const focusedKey = this.sheet.querySelector<HTMLElement>(":focus")?.dataset.key;
    this.rows.clear();
    this.sheet.replaceChildren(...slices.map((slice) => this.buildGroup(slice)));
    if (focusedKey !== undefined) this.focusHead(focusedKey);
  }

  private sliceKey({ section, cards, ...place }: SectionSlice): unknown {
    const rows = cards.map((card) => [card.id, listedFacts(card), this.content.nowIds.has(card.id)]);
    return [{ ...section, cards: section.cards.length }, place, rows];
  }

  private focusHead(key: string): void {
    const head = [...this.sheet.querySelectorAll<HTMLElement>(".index-section")].find(
      ({ dataset }) => dataset.key === key,
    );
    (head ?? this.element).focus({ preventScroll: true });
  }

  private buildGroup({ section, folded, top, bottom, from, cards }: SectionSlice): HTMLElement {
    const { order, nowIds } = this.content;
    const rows = cards.map((card) => {
      const row = cardRow(card, order, nowIds.has(card.id), this.panel);
      row.classList.toggle("is-selected", card.id === this.markedId);
      this.rows.set(card.id, row);
      return row;
    });
    rows[0]?.style.setProperty("margin-top", `${from * indexMeasures.row}px`);
    const toggle = () => {
      // A head that sticks to the top would otherwise leave the view together with its rows.
      this.element.scrollTop = Math.min(this.element.scrollTop, top);
      this.toggleFold(section.key);
    };
    const head = section.title && sectionHead(section, folded, toggle);
    const group = el("div", "index-group", head, ...rows);
    group.style.top = `${top}px`;
    group.style.height = `${bottom - top}px`;
    return group;
  }
}
