import { consume, el, withAttributes } from "../../kit/dom";
import type { FaceHost } from "./face-host";

type TextHost = Pick<FaceHost, "loadContent" | "setContent" | "finishContent">;

/**
 * Takes the keys from the moment a writer is asked for until it opens, which can be a whole camera fly later.
 * Without it they would be lost, or act as shortcuts on the canvas. What is typed goes to the end of the card's text.
 */
export class TypeAhead {
  /** The card's text before anything was typed; nothing when it cannot be read. */
  readonly storedText: Promise<string | undefined>;
  private readonly area = withAttributes(el("textarea", "near-type-ahead"), { tabindex: "-1" });
  private closed = false;

  /** `onEscape` is told that the writer is no longer wanted. */
  constructor(parent: HTMLElement, host: TextHost, cardId: string, onEscape: () => void) {
    this.storedText = host.loadContent(cardId).catch((error) => {
      console.warn("The card's text could not be loaded", error);
      return undefined;
    });
    const withWholeText = async (use: (text: string) => void) => {
      const typed = this.area.value;
      const stored = await this.storedText;
      if (stored !== undefined) use(stored + typed);
    };
    this.area.addEventListener("input", () => withWholeText((text) => host.setContent(cardId, text)));
    this.area.addEventListener("blur", () => this.close());
    this.area.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || event.isComposing) return;
      consume(event);
      onEscape();
      void withWholeText((text) => host.finishContent(cardId, text));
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
