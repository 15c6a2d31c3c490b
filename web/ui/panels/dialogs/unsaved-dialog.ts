import { consume, el, withAttributes } from "../../kit/dom";
import { makeButton } from "../../kit/keys";

/** What the dialog needs of the writes that wait for the data folder. */
export interface UnsavedChanges {
  readonly count: number;
  readonly reason: string | undefined;
  /** Called whenever the count or the reason changes. Answers the function that stops the calls. */
  watch(listener: () => void): () => void;
  /** Tries them again now. */
  retry(): Promise<void>;
}

/**
 * Asked before the program ends while changes are not saved yet. It ends by itself once they are, or at once when
 * the user chooses to end without them; otherwise it stays open.
 */
export class UnsavedDialog {
  private readonly text = el("span", "unsaved-confirm-text");
  private readonly element: HTMLElement;
  private stopWatching = () => {};
  private end = () => {};

  constructor(
    stage: HTMLElement,
    private readonly changes: UnsavedChanges,
  ) {
    const keep = makeButton("confirm-button", () => this.close(), "Keep Brindle open");
    const quit = makeButton("confirm-button is-danger", () => this.endNow(), "Quit without them");
    this.element = withAttributes(
      el("div", "confirm unsaved-confirm", this.text, el("div", "unsaved-confirm-keys", keep, quit)),
      {
        role: "alertdialog",
        "aria-label": "Changes not saved yet",
        hidden: "",
      },
    );
    this.element.addEventListener("keydown", (event) => {
      if (event.key !== "Escape") return;
      consume(event);
      this.close();
    });
    stage.append(this.element);
  }

  get isOpen(): boolean {
    return !this.element.hidden;
  }

  /** Ends now when nothing is unsaved; otherwise asks, and calls `end` once nothing is or the user says so. */
  ask(end: () => void): boolean {
    if (this.changes.count === 0) return false;
    this.end = end;
    this.show();
    this.stopWatching();
    this.stopWatching = this.changes.watch(() => this.show());
    this.element.hidden = false;
    this.element.querySelector<HTMLElement>(".confirm-button")?.focus();
    void this.changes.retry();
    return true;
  }

  private show(): void {
    if (this.changes.count === 0 && this.isOpen) {
      this.endNow();
      return;
    }
    const reason = this.changes.reason ?? "the data folder refused them";
    this.text.textContent = `Some changes are not saved yet: ${reason}. Brindle keeps trying, and quits once they are saved.`;
  }

  private endNow(): void {
    this.close();
    this.end();
  }

  private close(): void {
    this.stopWatching();
    this.stopWatching = () => {};
    this.element.hidden = true;
  }
}
