import { el, setText } from "../kit/dom";
import { uiMetrics } from "../theme/metrics";

const FLASH_MS = 3000;

/** Marks the hint `is-crowded` while it would touch the dock, as sizes and the container's classes change. */
export function makeWayForDock(hint: HTMLElement, dock: HTMLElement, container: HTMLElement): void {
  const testCrowding = () => {
    const { left, width } = dock.getBoundingClientRect();
    const crowded = width > 0 && hint.getBoundingClientRect().right + uiMetrics.inset >= left;
    hint.classList.toggle("is-crowded", crowded);
  };
  const sizes = new ResizeObserver(testCrowding);
  for (const element of [hint, dock, container]) sizes.observe(element);
  new MutationObserver(testCrowding).observe(container, { attributeFilter: ["class"] });
}

/**
 * The line of help at the bottom left of the stage. It makes way for the dock when the two would touch: a standing hint
 * hides, and a flashed one, which answers what the user just did, stands above the dock.
 */
export class HintLine {
  private readonly element = el("div", "hint");
  private normalText = "";
  private flashTimer: ReturnType<typeof setTimeout> | undefined;

  constructor(stage: HTMLElement, dock: HTMLElement) {
    stage.append(this.element);
    makeWayForDock(this.element, dock, stage);
  }

  set(text: string): void {
    this.normalText = text;
    setText(this.element, text);
  }

  flash(text: string): void {
    setText(this.element, text);
    this.element.classList.add("is-flashed");
    clearTimeout(this.flashTimer);
    this.flashTimer = setTimeout(() => {
      this.element.classList.remove("is-flashed");
      setText(this.element, this.normalText);
    }, FLASH_MS);
  }
}
