import { clamp } from "../../model/geometry";
import { uiMetrics } from "../theme/metrics";

const ROW_PX = uiMetrics.nowRowHeight;
const DRAG_START_PX = 4;
const EDGE_ZONE_PX = ROW_PX / 2;
const SCROLL_STEP_PX = 6;

export interface SortingHooks {
  rows(): readonly HTMLElement[];
  canSort(): boolean;
  /** A press and release that dragged nothing. */
  chosen(index: number): void;
  /** `leftoverPx` is how far from its new place the row was let go. */
  dropped(index: number, toIndex: number, leftoverPx: number): void;
  /** The press is over, however it ended. */
  released(): void;
}

interface Press {
  index: number;
  /** Where the press began, measured from the top of the list's content. */
  startY: number;
  clientY: number;
  lifted: boolean;
}

/** Presses on the rows of a list: a click chooses a row, a drag carries it to another place. */
export class RowSorting {
  private press: Press | undefined;
  private scrollFrame = 0;

  constructor(
    private readonly list: HTMLElement,
    private readonly hooks: SortingHooks,
  ) {
    list.addEventListener("pointerdown", (event) => this.begin(event));
    list.addEventListener("pointermove", (event) => this.follow(event.clientY));
    list.addEventListener("pointerup", () => this.end(true));
    list.addEventListener("pointercancel", () => this.end(false));
  }

  /** While this holds, the rows must stay the elements that they are. */
  get isPressed(): boolean {
    return this.press !== undefined;
  }

  private begin({ button, target, clientY, pointerId }: PointerEvent): void {
    if (button !== 0 || !(target instanceof Element) || target.closest("button")) return;
    const index = this.hooks.rows().findIndex((row) => row.contains(target));
    if (index < 0) return;
    this.list.setPointerCapture(pointerId);
    this.press = { index, startY: clientY + this.list.scrollTop, clientY, lifted: false };
  }

  private follow(clientY: number): void {
    const { press } = this;
    if (!press) return;
    press.clientY = clientY;
    if (!press.lifted) {
      if (Math.abs(this.travel(press)) < DRAG_START_PX || !this.hooks.canSort()) return;
      press.lifted = true;
      this.list.classList.add("is-sorting");
      this.hooks.rows()[press.index]?.classList.add("is-lifted");
      this.scrollNearEdges(press);
    }
    this.arrange(press);
  }

  private end(committed: boolean): void {
    const { press, hooks } = this;
    if (!press) return;
    this.press = undefined;
    cancelAnimationFrame(this.scrollFrame);
    this.list.classList.remove("is-sorting");
    const { offset, toIndex } = this.place(press);
    for (const row of hooks.rows()) {
      row.classList.remove("is-lifted");
      row.style.transform = "";
    }
    if (!press.lifted && committed) hooks.chosen(press.index);
    if (press.lifted && toIndex !== press.index)
      hooks.dropped(press.index, toIndex, offset - (toIndex - press.index) * ROW_PX);
    else hooks.released();
  }

  private travel({ clientY, startY }: Press): number {
    return clientY + this.list.scrollTop - startY;
  }

  private place(press: Press): { offset: number; toIndex: number } {
    const offset = clamp(
      this.travel(press),
      -press.index * ROW_PX,
      (this.hooks.rows().length - 1 - press.index) * ROW_PX,
    );
    return { offset, toIndex: press.index + Math.round(offset / ROW_PX) };
  }

  private arrange(press: Press): void {
    const { offset, toIndex } = this.place(press);
    for (const [index, row] of this.hooks.rows().entries()) {
      const passed = index >= Math.min(press.index, toIndex) && index <= Math.max(press.index, toIndex);
      const shift = index === press.index ? offset : passed ? Math.sign(press.index - toIndex) * ROW_PX : 0;
      row.style.transform = `translateY(${shift}px)`;
    }
  }

  private scrollNearEdges(press: Press): void {
    const { top, bottom } = this.list.getBoundingClientRect();
    const direction = Number(press.clientY > bottom - EDGE_ZONE_PX) - Number(press.clientY < top + EDGE_ZONE_PX);
    if (direction !== 0) {
      this.list.scrollTop += direction * SCROLL_STEP_PX;
      this.arrange(press);
    }
    this.scrollFrame = requestAnimationFrame(() => this.scrollNearEdges(press));
  }
}
