import { el } from "../kit/dom";
import { pixelsPerHour, SHELF, scaleStep } from "./piece-look";
import { type ShelfInput, timeline } from "./progress-shelf";
import type { ProgressLine } from "./report-lines";
import { TrackDrag } from "./track-drag";

export interface TrackHooks {
  /** A piece was clicked; answers whether its card was opened. */
  openCard(line: ProgressLine): boolean;
  openWeek(index: number): void;
  openMonth(index: number): void;
  /** The track was drawn anew at another height. */
  redrawn(): void;
}

/** The sideways track of the shelf with its scale key: what is drawn on it, the selected week, and where it stands. */
export class ShelfTrack {
  readonly element: HTMLElement;
  readonly scale: HTMLElement;
  private readonly scaleMark = el("i", "progress-scale-mark");
  private readonly scaleLabel = el("span", "progress-scale-label");
  private readonly drag: TrackDrag;
  private input: Omit<ShelfInput, "perHour"> | undefined;
  private pieces = new Map<HTMLElement, ProgressLine>();
  private height = 0;
  private weekCount = 0;
  perHour: number = SHELF.mostPerHour;
  selected = 0;

  constructor(private readonly hooks: TrackHooks) {
    this.element = el("div", "progress-track");
    this.element.tabIndex = 0;
    this.element.setAttribute("aria-label", "Weeks, oldest first");
    this.scale = el("div", "progress-scale", this.scaleMark, this.scaleLabel);
    this.scale.hidden = true;
    this.drag = new TrackDrag(this.element);
    this.element.addEventListener("click", (event) => this.click(event));
    new ResizeObserver(() => this.resized()).observe(this.element);
  }

  get scrollLeft(): number {
    return this.element.scrollLeft;
  }

  /** Draws the weeks; with none shown, the track stands at its right end, at this week. */
  draw(input: Omit<ShelfInput, "perHour">): void {
    this.input = input;
    this.weekCount = input.weekIndex.size;
    this.height = this.element.clientHeight;
    const largest = Math.max(0, ...input.report.weeks.map((week) => week.hours));
    this.perHour = pixelsPerHour(largest, this.height);
    const shelf = timeline({ ...input, perHour: this.perHour });
    this.element.replaceChildren(shelf.element);
    this.pieces = shelf.pieces;
    this.showScale();
    this.markSelected(this.selected);
    if (this.weekCount === 0) this.jumpTo(this.element.scrollWidth);
  }

  /** Marks the week without moving the track. */
  markSelected(index: number): HTMLElement | undefined {
    this.selected = Math.max(0, Math.min(this.weekCount - 1, index));
    let column: HTMLElement | undefined;
    for (const week of this.element.querySelectorAll<HTMLElement>(".progress-week[data-week]")) {
      const on = Number(week.dataset.week) === this.selected;
      week.classList.toggle("is-selected", on);
      if (on) column = week;
    }
    return column;
  }

  /** Marks the week and brings it to the middle of the track. */
  select(index: number, smooth = true): void {
    const column = this.markSelected(index);
    if (!column) return;
    const track = this.element.getBoundingClientRect();
    const box = column.getBoundingClientRect();
    const left = this.element.scrollLeft + box.left - track.left + box.width / 2 - track.width / 2;
    if (smooth) this.element.scrollTo({ left, behavior: "smooth" });
    else this.jumpTo(left);
  }

  toEnd(): void {
    this.element.scrollTo({ left: this.element.scrollWidth, behavior: "smooth" });
  }

  /** The engine may put back the position it had when new weeks are drawn, so the jump is made again on the next frame. */
  jumpTo(left: number): void {
    this.element.scrollLeft = left;
    requestAnimationFrame(() => {
      this.element.scrollLeft = left;
    });
  }

  private showScale(): void {
    const step = scaleStep(this.perHour);
    this.scaleMark.style.height = `${Math.round(step * this.perHour)}px`;
    this.scaleLabel.textContent = `${step}h`;
    this.scale.title = step === 1 ? "This thickness represents 1 hour" : `This thickness represents ${step} hours`;
    this.scale.hidden = false;
  }

  private resized(): void {
    if (!this.input || this.element.offsetParent === null || this.element.clientHeight === this.height) return;
    this.draw(this.input);
    this.select(this.selected, false);
    this.hooks.redrawn();
  }

  private click(event: MouseEvent): void {
    if (this.drag.takeClick() || !(event.target instanceof Element)) return;
    const piece = event.target.closest<HTMLElement>(".progress-piece");
    const line = piece && this.pieces.get(piece);
    if (line && this.hooks.openCard(line)) return;
    const week = event.target.closest<HTMLElement>("[data-week]")?.dataset.week;
    const month = event.target.closest<HTMLElement>("[data-month]")?.dataset.month;
    if (week !== undefined) this.hooks.openWeek(Number(week));
    else if (month !== undefined) this.hooks.openMonth(Number(month));
  }
}
