import { clamp } from "../../../model/geometry";
import { el, setText } from "../../kit/dom";
import { makeIconButton } from "../../kit/keys";
import type { Step } from "../reader-view";
import type { Chapter } from "./chapter";
import type { Flow, FlowHost } from "./flow";

/** From this width on, two pages lie side by side. */
const SPREAD_FROM_PX = 860;
const GAP_PX = 96;
/** A wheel or a touchpad sends a burst of events, which turns one page. */
const WHEEL_REST_MS = 180;

/** A chapter cut into pages: columns as high as the view, of which one or two show at a time. */
export class PageFlow implements Flow {
  private readonly columns = el("div", "book-columns");
  private readonly window = el("div", "book-window", this.columns);
  private readonly folio = el("span", "reader-count book-folio");
  private readonly previous: HTMLButtonElement;
  private readonly next: HTMLButtonElement;
  readonly element: HTMLElement;
  private readonly sizes = new ResizeObserver(() => this.layOut());
  private chapter: Chapter | undefined;
  /** The place that a new layout keeps in view. */
  private share = 0;
  private page = 0;
  private pageCount = 1;
  private stride = 1;
  private lastWheelMs = Number.NEGATIVE_INFINITY;

  constructor(private readonly host: FlowHost) {
    const [back, on] = host.rightToLeft ? (["right", "left"] as const) : (["left", "right"] as const);
    this.previous = makeIconButton("Previous page", back, () => this.turnOn(-1), "flat book-turn");
    this.next = makeIconButton("Next page", on, () => this.turnOn(1), "flat book-turn");
    this.element = el("div", "book-pages", this.previous, this.window, this.next, this.folio);
    this.element.dir = host.rightToLeft ? "rtl" : "ltr";
    this.folio.dir = "ltr";
    this.element.addEventListener("wheel", (event) => this.wheel(event), { passive: true });
    this.columns.style.columnGap = `${GAP_PX}px`;
    this.sizes.observe(this.window);
  }

  get atEnd(): boolean {
    return this.page === this.pageCount - 1;
  }

  show(chapter: Chapter, share: number): void {
    this.chapter = chapter;
    this.share = share;
    this.columns.replaceChildren(chapter.element);
    this.layOut();
  }

  turn(step: Step): boolean {
    const page = this.page + step;
    if (!this.chapter || page < 0 || page >= this.pageCount) return false;
    this.showPage(page);
    this.share = this.chapter.places.firstWhere((box) => this.pageOf(box) >= page);
    this.host.moved(this.atEnd && !this.host.hasChapter(1) ? 1 : this.share);
    return true;
  }

  dispose(): void {
    this.sizes.disconnect();
  }

  private turnOn(step: Step): void {
    if (!this.turn(step)) this.host.turnChapter(step);
  }

  private wheel({ deltaY, timeStamp }: WheelEvent): void {
    const rested = timeStamp - this.lastWheelMs > WHEEL_REST_MS;
    this.lastWheelMs = timeStamp;
    if (rested && deltaY !== 0) this.turnOn(deltaY > 0 ? 1 : -1);
  }

  private layOut(): void {
    const { chapter, columns } = this;
    const { clientWidth, clientHeight } = this.window;
    if (!chapter || clientWidth === 0) return;
    const spread = clientWidth >= SPREAD_FROM_PX;
    // An even width gives columns of whole pixels, so that the hundredth page stands where the first did.
    const width = clientWidth - (clientWidth % 2);
    this.element.classList.toggle("is-spread", spread);
    columns.style.width = `${width}px`;
    columns.style.columnWidth = `${spread ? (width - GAP_PX) / 2 : width}px`;
    columns.style.setProperty("--page-height", `${clientHeight}px`);
    this.stride = width + GAP_PX;
    this.pageCount = this.pageOf(chapter.places.boxAt(1)) + 1;
    this.showPage(clamp(this.pageOf(chapter.places.boxAt(this.share)), 0, this.pageCount - 1));
  }

  private pageOf(box: DOMRect): number {
    const { left, right } = this.columns.getBoundingClientRect();
    const along = this.host.rightToLeft ? right - box.right : box.left - left;
    return Math.max(0, Math.floor((along + GAP_PX / 2) / this.stride));
  }

  private showPage(page: number): void {
    this.page = page;
    this.columns.style.insetInlineStart = `${-page * this.stride}px`;
    this.previous.disabled = page === 0 && !this.host.hasChapter(-1);
    this.next.disabled = this.atEnd && !this.host.hasChapter(1);
    setText(this.folio, `${page + 1} of ${this.pageCount} in this chapter`);
  }
}
