import { KeyCatcher } from "../../kit/key-catcher";
import type { FaceHost } from "./face-host";

type TextHost = Pick<FaceHost, "loadContent" | "setContent" | "finishContent">;

/**
 * Stands in for a writer from the moment it is asked for until it opens, which can be a whole camera fly later.
 * What is typed goes to the end of the card's text at once.
 */
export class TypeAhead extends KeyCatcher {
  /** The card's text before anything was typed; nothing when it cannot be read. */
  readonly storedText: Promise<string | undefined>;

  /** `onEscape` is told that the writer is no longer wanted. */
  constructor(parent: HTMLElement, host: TextHost, cardId: string, onEscape: () => void) {
    super(parent, () => {
      onEscape();
      void this.withWholeText((text) => host.finishContent(cardId, text));
    });
    this.storedText = host.loadContent(cardId).catch((error) => {
      console.warn("The card's text could not be loaded", error);
      return undefined;
    });
    this.area.addEventListener("input", () => this.withWholeText((text) => host.setContent(cardId, text)));
  }

  private async withWholeText(use: (text: string) => void): Promise<void> {
    const { typed } = this;
    const stored = await this.storedText;
    if (stored !== undefined) use(stored + typed);
  }
}
