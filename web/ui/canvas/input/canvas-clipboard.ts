import { isTypingTarget } from "../../kit/dom";

export interface ClipboardWorkspace {
  selectionAsClipboardText(): string | null;
  pasteText(text: string): Promise<void>;
}

export interface ClipboardHooks {
  /** Another view covers the canvas. */
  canvasHidden?(): boolean;
  /** The clipboard text of the selected label or arrow. */
  copyInk?(): string | undefined;
  /** Answers whether the text was a label or an arrow. */
  pasteInk?(text: string): boolean;
  pasteFiles(files: File[]): void;
}

/** Copy and paste on the canvas. Text fields keep their own. */
export class CanvasClipboard {
  constructor(
    private readonly workspace: ClipboardWorkspace,
    private readonly hooks: ClipboardHooks,
  ) {
    const forCanvas = (event: Event) => !isTypingTarget(event) && !hooks.canvasHidden?.();
    // On the way down: by the time a paste bubbles, an editor may have replaced the line that it was aimed at.
    document.addEventListener("copy", (event) => forCanvas(event) && this.copy(event), true);
    document.addEventListener("paste", (event) => forCanvas(event) && this.paste(event), true);
  }

  private copy(event: ClipboardEvent): void {
    const text = this.hooks.copyInk?.() ?? this.workspace.selectionAsClipboardText();
    if (!text || !event.clipboardData) return;
    event.clipboardData.setData("text/plain", text);
    event.preventDefault();
  }

  private paste(event: ClipboardEvent): void {
    const files = [...(event.clipboardData?.files ?? [])];
    const text = event.clipboardData?.getData("text/plain") ?? "";
    if (files.length === 0 && text === "") return;
    event.preventDefault();
    if (files.length > 0) this.hooks.pasteFiles(files);
    else if (!this.hooks.pasteInk?.(text)) this.workspace.pasteText(text).catch(console.error);
  }
}
