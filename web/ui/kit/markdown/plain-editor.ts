import { el } from "../dom";
import type { EditorSetup, FieldEditor, TextSelection } from "./field-editor";

/** Takes what is typed into a Markdown field until the real editor has loaded. */
export class PlainEditor implements FieldEditor {
  readonly element = el("textarea", "md-field-plain");
  private composition: Promise<void> | undefined;

  constructor({ text, selection, placeholder, onChange }: EditorSetup) {
    const area = this.element;
    area.value = text;
    area.placeholder = placeholder;
    area.setSelectionRange(selection.anchor, selection.head);
    area.addEventListener("input", () => onChange(area.value));
    area.addEventListener("compositionstart", () => {
      // The composed text is entered after the event that ends the composition.
      this.composition = new Promise((resolve) =>
        area.addEventListener("compositionend", () => setTimeout(resolve), { once: true }),
      );
    });
  }

  /** Settles once no input method is in the middle of a character. */
  async idle(): Promise<void> {
    while (this.composition) {
      const awaited = this.composition;
      await awaited;
      if (this.composition === awaited) this.composition = undefined;
    }
  }

  selection(): TextSelection {
    const { selectionStart: start, selectionEnd: end, selectionDirection } = this.element;
    return selectionDirection === "backward" ? { anchor: end, head: start } : { anchor: start, head: end };
  }

  text(): string {
    return this.element.value;
  }

  setText(text: string): void {
    this.element.value = text;
  }

  focus(): void {
    this.element.focus({ preventScroll: true });
  }

  destroy(): void {
    this.element.remove();
  }
}
