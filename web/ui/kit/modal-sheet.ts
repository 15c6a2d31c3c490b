import { el, withAttributes } from "./dom";
import { makeCloseButton } from "./keys";

/** A sheet over the dimmed stage. `family` is the overlay's class and the prefix of the sheet's. */
export class ModalSheet {
  readonly panel: HTMLElement;
  readonly closeButton: HTMLButtonElement;
  private readonly overlay: HTMLElement;

  /** `dismiss` is called by the close button and by a press beside the sheet. */
  constructor(stage: HTMLElement, family: string, label: string, dismiss: () => void) {
    this.panel = withAttributes(el("div", `${family}-panel`), { role: "dialog", "aria-label": label, tabindex: "-1" });
    this.closeButton = makeCloseButton("Back to the canvas (Esc)", dismiss);
    this.overlay = el("div", family, this.panel);
    this.overlay.hidden = true;
    this.overlay.addEventListener("pointerdown", (event) => {
      if (event.target === this.overlay) dismiss();
    });
    stage.append(this.overlay);
  }

  get isOpen(): boolean {
    return !this.overlay.hidden;
  }

  /** Takes the focus, so that nothing typed goes to a field under the sheet. */
  open(): void {
    this.overlay.hidden = false;
    this.panel.focus({ preventScroll: true });
    requestAnimationFrame(() => this.overlay.classList.toggle("is-open", this.isOpen));
  }

  /** A field in the sheet loses the focus first, which commits what was typed into it. */
  close(): void {
    this.panel.querySelector<HTMLElement>(":focus")?.blur();
    this.overlay.classList.remove("is-open");
    this.overlay.hidden = true;
  }
}
