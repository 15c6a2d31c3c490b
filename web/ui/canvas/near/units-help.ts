import { EDGE_MARGIN, keepInside, moveTo, sizeOf } from "../../kit/anchoring";
import { consume, el } from "../../kit/dom";

export const UNITS_HELP_TITLE = "How to enter units";

const GAP_PX = 6;

const EXAMPLES = [
  ["Intro to closures", "One unit named “Intro to closures”"],
  ["20", "20 units, numbered 1 to 20"],
  ["5-12", "Units 5 through 12. 5 to 12 and 5..12 also work."],
  ["Chapter 1-20", "20 units named “Chapter 1” through “Chapter 20”"],
  ["Lecture 1-12 45 min", "12 lectures, 45 minutes each"],
  ["Setting up 12:30", "One unit named “Setting up” with its own duration. 45 min and 1.5h also work."],
  ["Season 1:", "A section named “Season 1” for the units listed below it"],
] as const;

const FOOT =
  "Units without a duration share the card's remaining time. " +
  "If every unit has a duration, they add up to the card's total time.";

/** The popover that explains the units text. It lives in the document's body, since a face would clip it. */
export class UnitsHelp {
  private readonly element = el(
    "div",
    "units-help",
    el("div", "units-help-title", UNITS_HELP_TITLE),
    el(
      "dl",
      "units-help-forms",
      ...EXAMPLES.flatMap(([sample, meaning]) => [el("dt", "", el("code", "", sample)), el("dd", "", meaning)]),
    ),
    el("div", "units-help-foot", FOOT),
  );
  private listening: AbortController | undefined;

  constructor(private readonly anchor: HTMLElement) {
    this.element.setAttribute("role", "dialog");
    this.element.setAttribute("aria-label", UNITS_HELP_TITLE);
  }

  get isOpen(): boolean {
    return this.listening !== undefined;
  }

  toggle(): void {
    if (this.isOpen) this.close();
    else this.open();
  }

  open(): void {
    if (this.isOpen) return;
    this.listening = new AbortController();
    const options = { capture: true, signal: this.listening.signal };
    window.addEventListener("pointerdown", (event) => this.press(event), options);
    window.addEventListener("keydown", (event) => this.keyDown(event), options);
    document.body.append(this.element);
    this.follow();
  }

  close(): void {
    this.listening?.abort();
    this.listening = undefined;
    this.element.remove();
  }

  /** Stands under its anchor, or above it when the window has no room there. */
  follow(): void {
    if (!this.isOpen) return;
    const anchor = this.anchor.getBoundingClientRect();
    const { w, h } = sizeOf(this.element);
    const below = anchor.bottom + GAP_PX;
    const y = below + h <= innerHeight - EDGE_MARGIN ? below : Math.max(EDGE_MARGIN, anchor.top - GAP_PX - h);
    moveTo(this.element, { x: keepInside(anchor.right - w, w, innerWidth), y });
  }

  private press(event: PointerEvent): void {
    const path = event.composedPath();
    if (!path.includes(this.element) && !path.includes(this.anchor)) this.close();
  }

  private keyDown(event: KeyboardEvent): void {
    if (event.key !== "Escape") return;
    consume(event);
    this.close();
  }
}
