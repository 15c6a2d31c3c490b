import { SHELF } from "./piece-look";

/** Lets the shelf be dragged sideways by hand, and turns a plain wheel into a sideways scroll. */
export class TrackDrag {
  private press: { pointerId: number; x: number; scrollLeft: number; moved: boolean } | undefined;
  private clickAfterDrag = false;

  constructor(private readonly track: HTMLElement) {
    track.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      this.press = { pointerId: event.pointerId, x: event.clientX, scrollLeft: track.scrollLeft, moved: false };
      this.clickAfterDrag = false;
    });
    track.addEventListener("pointermove", (event) => this.move(event));
    for (const type of ["pointerup", "pointercancel"] as const) {
      track.addEventListener(type, (event) => this.end(event));
    }
    track.addEventListener(
      "wheel",
      (event) => {
        if (event.deltaX !== 0 || event.deltaY === 0 || event.ctrlKey) return;
        event.preventDefault();
        track.scrollLeft += event.deltaY;
      },
      { passive: false },
    );
  }

  get isDragging(): boolean {
    return this.press?.moved === true;
  }

  /** Answers whether the click that ends a press belongs to a drag, and so does nothing. */
  takeClick(): boolean {
    const dragged = this.clickAfterDrag || this.isDragging;
    this.clickAfterDrag = false;
    return dragged;
  }

  private move(event: PointerEvent): void {
    const { press, track } = this;
    if (!press || press.pointerId !== event.pointerId) return;
    const travel = event.clientX - press.x;
    if (!press.moved && Math.abs(travel) <= SHELF.dragTravel) return;
    if (!press.moved) {
      press.moved = true;
      track.classList.add("is-dragging");
      track.setPointerCapture(event.pointerId);
    }
    track.scrollLeft = press.scrollLeft - travel;
  }

  private end(event: PointerEvent): void {
    const { press, track } = this;
    if (!press || press.pointerId !== event.pointerId) return;
    this.clickAfterDrag = press.moved;
    this.press = undefined;
    track.classList.remove("is-dragging");
    if (track.hasPointerCapture(event.pointerId)) track.releasePointerCapture(event.pointerId);
  }
}
