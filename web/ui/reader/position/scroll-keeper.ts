import type { Step } from "../reader-view";

/** What stays in view of the screen before, so that the eye finds its line again. */
const SCREEN_OVERLAP_PX = 56;
const END_SLACK_PX = 2;

/** Translates between heights in client pixels and places that outlast a new layout. */
export interface Ruler<Place> {
  placeAt(y: number): Place;
  yOf(place: Place): number;
}

/**
 * Holds a place at the top of a scrolling element while the window is resized or pictures arrive, and tells the user's
 * scrolling from its own.
 */
export class ScrollKeeper<Place> {
  private readonly sizes = new ResizeObserver(() => this.restore());
  private place: Place | undefined;
  private top = 0;
  private layout = "";

  constructor(
    private readonly scroller: HTMLElement,
    content: HTMLElement,
    private readonly ruler: Ruler<Place>,
    private readonly onScroll: (place: Place) => void,
  ) {
    scroller.tabIndex = -1;
    scroller.addEventListener("scroll", () => this.scrolled(), { passive: true });
    this.sizes.observe(scroller);
    this.sizes.observe(content);
  }

  get atEnd(): boolean {
    const { scrollTop, clientHeight, scrollHeight } = this.scroller;
    return scrollTop + clientHeight >= scrollHeight - END_SLACK_PX;
  }

  /** Without a place it lets go: scrolling is then nobody's business. */
  show(place: Place | undefined): void {
    this.place = place;
    this.restore();
  }

  /** Answers false at the end that it would move towards. */
  scrollScreen(step: Step): boolean {
    if (step > 0 ? this.atEnd : this.scroller.scrollTop <= 0) return false;
    this.scroller.scrollTop += step * (this.scroller.clientHeight - SCREEN_OVERLAP_PX);
    return true;
  }

  dispose(): void {
    this.sizes.disconnect();
    this.place = undefined;
  }

  private restore(): void {
    if (this.place === undefined || !this.scroller.isConnected) return;
    const distance = this.ruler.yOf(this.place) - this.scroller.getBoundingClientRect().top;
    // Setting the position stops a smooth scroll, even when it is the same.
    if (Math.abs(distance) >= 1) this.scroller.scrollTop += Math.round(distance);
    this.top = this.scroller.scrollTop;
    this.layout = this.measure();
  }

  private scrolled(): void {
    if (this.place === undefined) return;
    if (this.measure() !== this.layout) this.restore();
    if (this.scroller.scrollTop === this.top) return;
    this.top = this.scroller.scrollTop;
    this.place = this.ruler.placeAt(this.scroller.getBoundingClientRect().top);
    this.onScroll(this.place);
  }

  private measure(): string {
    const { clientWidth, clientHeight, scrollHeight } = this.scroller;
    return `${clientWidth} ${clientHeight} ${scrollHeight}`;
  }
}

/** The first of `count` indexes at which `reached` holds, given that it holds from there on; `count` when none does. */
export function firstReached(count: number, reached: (index: number) => boolean): number {
  let [low, high] = [0, count];
  while (low < high) {
    const middle = (low + high) >>> 1;
    if (reached(middle)) high = middle;
    else low = middle + 1;
  }
  return low;
}
