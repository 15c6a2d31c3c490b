import { consume, el } from "../dom";
import type { EditorSetup, FieldEditor, TextSelection } from "./field-editor";
import { loadMarkdownParser } from "./parser";
import { PlainEditor } from "./plain-editor";

export interface MarkdownFieldOptions {
  placeholder: string;
  onChange(text: string): void;
  /** Escape. */
  onFinish(): void;
  /** Ctrl+Enter or ⌘+Enter. */
  onSubmit?(): void;
  /** Answers whether it took the paste, which then inserts no text. */
  onPaste?(event: ClipboardEvent): boolean;
}

let createCodeEditor: ((setup: EditorSetup) => FieldEditor) | undefined;

/** Fetches the editor ahead of its first use, then the parser. Never fails: without it, fields stay plain text areas. */
export async function loadMarkdownEditor(): Promise<void> {
  try {
    ({ createCodeEditor } = await import("./code-editor"));
    await loadMarkdownParser();
  } catch (error) {
    console.warn("The Markdown editor could not be loaded", error);
  }
}

/** A field for writing Markdown. It takes keys from the moment it exists, whether or not the editor has loaded. */
export class MarkdownField {
  readonly element = el("div", "md-field");
  private editor: FieldEditor;
  private destroyed = false;

  constructor(
    private readonly options: MarkdownFieldOptions,
    initialText = "",
  ) {
    // Both editors count a line break as one character.
    const text = initialText.replace(/\r\n?/g, "\n");
    const setup = this.setupFor(text, { anchor: text.length, head: text.length });
    this.editor = createCodeEditor?.(setup) ?? new PlainEditor(setup);
    if (this.editor instanceof PlainEditor) void this.replaceWhenLoaded(this.editor);
    this.element.append(this.editor.element);
    this.element.addEventListener("keydown", (event) => this.keyDown(event), true);
    this.element.addEventListener("paste", (event) => options.onPaste?.(event) && consume(event), true);
    this.element.addEventListener("mousedown", (event) => this.press(event));
    // Dropped files are the canvas's to take: the editor would write their bytes into the text.
    this.element.addEventListener("drop", (event) => event.dataTransfer?.files.length && event.preventDefault(), true);
  }

  text(): string {
    return this.editor.text();
  }

  /** Replaces the text without calling `onChange`. */
  setText(text: string): void {
    this.editor.setText(text);
  }

  focus(): void {
    this.editor.focus();
  }

  destroy(): void {
    this.destroyed = true;
    this.editor.destroy();
    this.element.remove();
  }

  private setupFor(text: string, selection: TextSelection): EditorSetup {
    return { text, selection, placeholder: this.options.placeholder, onChange: (next) => this.options.onChange(next) };
  }

  private async replaceWhenLoaded(plain: PlainEditor): Promise<void> {
    await loadMarkdownEditor();
    await plain.idle();
    if (this.destroyed || !createCodeEditor) return;
    const focused = document.activeElement === plain.element;
    this.editor = createCodeEditor(this.setupFor(plain.text(), plain.selection()));
    plain.element.replaceWith(this.editor.element);
    if (focused) this.editor.focus();
  }

  private keyDown(event: KeyboardEvent): void {
    if (event.isComposing) return;
    if (event.key === "Escape") {
      consume(event);
      this.options.onFinish();
    } else if (event.key === "Enter" && (event.ctrlKey || event.metaKey) && this.options.onSubmit) {
      consume(event);
      this.options.onSubmit();
    }
  }

  private press(event: MouseEvent): void {
    if (event.target !== this.element) return;
    event.preventDefault();
    this.focus();
  }
}
