import { el, withAttributes } from "../../kit/dom";
import { makeButton, makeKey } from "../../kit/keys";

export interface DialogView {
  title: string;
  lines: (string | { path: string })[];
  note?: string;
  actions: HTMLElement[];
  /** What Escape and a press on the backdrop do. Without it they do nothing. */
  dismiss?: () => void;
}

export function primaryButton(label: string, onClick: () => void): HTMLButtonElement {
  return makeKey({ kind: "primary", size: "card", title: label, label, onClick });
}

export function secondaryButton(label: string, onClick: () => void): HTMLButtonElement {
  return makeKey({ size: "card", title: label, label, onClick });
}

export function plainButton(label: string, onClick: () => void): HTMLButtonElement {
  return makeButton("flat", onClick, label);
}

function paragraphs(className: string, text: string): HTMLElement[] {
  return text.split("\n").map((piece) => el("p", className, piece));
}

/** The modal frame of the data folder dialog. While it is open no key reaches anything else. */
export class DialogFrame {
  private readonly panel = el("div", "data-folder-panel");
  private readonly element = withAttributes(el("div", "data-folder", this.panel), {
    role: "dialog",
    "aria-modal": "true",
    tabindex: "-1",
    hidden: "",
  });
  private dismiss: (() => void) | undefined;

  constructor(container: HTMLElement) {
    container.append(this.element);
    this.element.addEventListener("pointerdown", ({ target }) => {
      if (target === this.element) this.dismiss?.();
    });
    window.addEventListener("keydown", (event) => this.takeKey(event), true);
    // A paste would otherwise add a card behind the dialog, perhaps while nothing is being saved.
    window.addEventListener("paste", (event) => this.isOpen && event.stopImmediatePropagation(), true);
  }

  get isOpen(): boolean {
    return !this.element.hidden;
  }

  show({ title, lines, note, actions, dismiss }: DialogView): void {
    this.panel.replaceChildren(
      el("h2", "data-folder-title", title),
      ...lines.flatMap((line) =>
        typeof line === "string" ? paragraphs("data-folder-line", line) : el("p", "data-folder-path", line.path),
      ),
      ...(note ? paragraphs("data-folder-note", note) : []),
      el("div", "data-folder-actions", ...actions),
    );
    this.dismiss = dismiss;
    this.element.setAttribute("aria-label", title);
    this.element.hidden = false;
    (this.panel.querySelector<HTMLElement>(".key.is-primary") ?? this.element).focus();
  }

  close(): void {
    this.dismiss = undefined;
    this.element.hidden = true;
  }

  /** Stopping the event leaves Enter and Space their effect on the focused button. */
  private takeKey(event: KeyboardEvent): void {
    if (!this.isOpen) return;
    event.stopImmediatePropagation();
    if (event.key === "Escape") this.dismiss?.();
    if (event.code === "Tab") {
      event.preventDefault();
      const buttons = [...this.panel.querySelectorAll("button")];
      const focused = buttons.findIndex((button) => button.matches(":focus"));
      buttons.at(event.shiftKey ? Math.max(focused, 0) - 1 : (focused + 1) % buttons.length)?.focus();
    }
  }
}
