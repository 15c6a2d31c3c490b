import { el } from "../../kit/dom";
import { MarkdownField } from "../../kit/markdown/markdown-field";
import type { TypeAhead } from "./type-ahead";

const DEFAULT_PLACEHOLDER = "Write in Markdown. The first line becomes the card title.";

export interface WriterHooks {
  /** The field appeared or went, or will not appear after all. */
  changedMode(): void;
  changed(text: string): void;
  finished(text: string): void;
}

/** The Markdown field on a face. */
export class FaceWriter {
  readonly element = el("div", "near-writer");
  private field: MarkdownField | undefined;
  /** Holds the keys while the text loads. */
  private opening: TypeAhead | undefined;

  constructor(private readonly hooks: WriterHooks) {}

  get isOpen(): boolean {
    return this.field !== undefined;
  }

  get isOpening(): boolean {
    return this.opening !== undefined;
  }

  focus(): void {
    this.field?.focus();
  }

  async open(typeAhead: TypeAhead, placeholder = DEFAULT_PLACEHOLDER): Promise<void> {
    this.opening = typeAhead;
    const stored = await typeAhead.storedText;
    if (this.opening !== typeAhead) return;
    this.opening = undefined;
    typeAhead.close();
    if (stored !== undefined) {
      const options = { placeholder, onChange: this.hooks.changed, onFinish: () => this.finish() };
      this.field = new MarkdownField(options, stored + typeAhead.typed);
      this.element.append(this.field.element);
    }
    this.hooks.changedMode();
    this.focus();
  }

  /** Closes the field, keeping its text, or gives up opening it. */
  finish(): void {
    const { field, opening } = this;
    if (!field && !opening) return;
    this.field = this.opening = undefined;
    opening?.close();
    const text = field?.text();
    field?.destroy();
    this.hooks.changedMode();
    if (text !== undefined) this.hooks.finished(text);
  }
}
