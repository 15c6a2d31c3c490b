import { el, withAttributes } from "./dom";
import { makeCloseButton } from "./keys";

/** A sheet over the dimmed stage. `family` is the overlay's class and the prefix of the sheet's. */
export class ModalSheet {
  readonly panel: HTMLElement;
  readonly closeButton: HTMLButtonElement;
  /** The overlay, which holds the sheet. */
  readonly element: HTMLElement;

  /** `dismiss` is called by the close button and by a press beside the sheet. */
  constructor(stage: HTMLElement, family: string, label: string, dismiss: () => void) {
    this.panel = withAttributes(el("div", `${family}-panel`), { role: "dialog", "aria-label": label, tabindex: "-1" });
    this.closeButton = makeCloseButton("Back to the canvas (Esc)", dismiss);
    this.element = el("div", family, this.panel);
    this.element.hidden = true;
    this.element.addEventListener("pointerdown", (event) => {
      if (event.target === this.element) dismiss();
    });
    stage.append(this.element);
  }

  get isOpen(): boolean {
    return !this.element.hidden;
  }

  /** Takes the focus, so that nothing typed goes to a field under the sheet. */
  open(): void {
    this.element.hidden = false;
    this.panel.focus({ preventScroll: true });
    requestAnimationFrame(() => this.element.classList.toggle("is-open", this.isOpen));
  }

  /** A field in the sheet loses the focus first, which commits what was typed into it. */
  close(): void {
    this.panel.querySelector<HTMLElement>(":focus")?.blur();
    this.element.classList.remove("is-open");
    this.element.hidden = true;
  }
}
