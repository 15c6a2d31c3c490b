import { consume, el, withAttributes } from "./dom";

/**
 * An unseen text area that takes the keys while the field that they are meant for does not exist yet. Without it they
 * would be lost, or act as shortcuts on the canvas. It closes when the focus goes elsewhere.
 */
export class KeyCatcher {
  protected readonly area = withAttributes(el("textarea", "key-catcher"), { tabindex: "-1" });
  private closed = false;

  constructor(parent: HTMLElement, onEscape: () => void) {
    this.area.addEventListener("blur", () => this.close());
    this.area.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || event.isComposing) return;
      consume(event);
      this.close();
      onEscape();
    });
    parent.append(this.area);
    this.area.focus({ preventScroll: true });
  }

  get isOpen(): boolean {
    return !this.closed;
  }

  get typed(): string {
    return this.area.value;
  }

  close(): void {
    if (this.closed) return;
    this.closed = true;
    this.area.remove();
  }
}
