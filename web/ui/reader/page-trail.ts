import { el } from "../kit/dom";
import type { ReaderView } from "./reader-view";

export type PageKind = "content" | "read" | "notes" | "attachment";

interface TrailPage {
  kind: PageKind;
  view: ReaderView;
  leaf: HTMLElement;
}

/** These take the side bar's room too. */
const WIDE_PAGES: readonly PageKind[] = ["read", "attachment"];

/**
 * The pages that led to the one on top. Those underneath stay laid out, unseen, so that each is found as it was left.
 */
export class PageTrail {
  private readonly pages: TrailPage[] = [];

  constructor(
    private readonly container: HTMLElement,
    private readonly onChange: () => void,
  ) {}

  get top(): TrailPage | undefined {
    return this.pages.at(-1);
  }

  get views(): ReaderView[] {
    return this.pages.map(({ view }) => view);
  }

  get isWide(): boolean {
    return this.top?.leaf.classList.contains("is-wide") ?? false;
  }

  has(kind: PageKind): boolean {
    return this.pages.some((page) => page.kind === kind);
  }

  push(kind: PageKind, view: ReaderView): void {
    this.top?.view.covered?.();
    const leaf = el("div", WIDE_PAGES.includes(kind) ? "reader-leaf is-wide" : "reader-leaf", view.element);
    this.pages.push({ kind, view, leaf });
    this.container.append(leaf);
    this.changed();
  }

  pop(): void {
    if (this.top) this.popFrom(this.top.kind);
  }

  /** Removes the page of that kind, and all above it. */
  popFrom(kind: PageKind): void {
    const index = this.pages.findIndex((page) => page.kind === kind);
    if (index < 0) return;
    // Off the trail first: a note that ends blank changes the card, and that looks at the trail.
    for (const { view, leaf } of this.pages.splice(index).reverse()) {
      view.dispose();
      leaf.remove();
    }
    this.changed();
  }

  private changed(): void {
    for (const page of this.pages) page.leaf.inert = page !== this.top;
    this.onChange();
  }
}
