import { el } from "../dom";
import { blurAfterPress } from "../press-focus";
import { loadedMarkdownParser, loadMarkdownParser } from "./parser";
import { renderMarkdown } from "./render-markdown";

export interface PictureSource {
  source(reference: string): Promise<string | undefined>;
  release(): void;
}

/** About a page. Parsing and laying out a whole article would stall the frame in which its card comes into view. */
const FIRST_EXCERPT_LENGTH = 2000;
const LINK_DEFINITIONS = /^ {0,3}\[[^\]^\n][^\]\n]*\]:[ \t]*\S.*$/gm;

/** The beginning of a Markdown text, as much of it as fills the element, fading out at the bottom. */
export class MarkdownPreview {
  private readonly body = el("div", "md-text");
  readonly element = el("div", "md-preview", this.body, el("div", "md-preview-fade"));
  private readonly sizes = new ResizeObserver(() => this.fillRoom());
  private text: string | undefined;
  private excerptLength = FIRST_EXCERPT_LENGTH;

  constructor(
    private readonly emptyText: string,
    private readonly pictures?: PictureSource,
    private readonly onTask?: (index: number) => void,
  ) {
    blurAfterPress(this.element);
  }

  setText(text: string): void {
    if (text === this.text) return;
    this.text = text;
    if (loadedMarkdownParser()) this.show();
    else
      loadMarkdownParser().then(
        () => this.show(),
        () => this.show(),
      );
  }

  /** Takes a text that the element already shows, such as the one that results from ticking a task box in it. */
  adopt(text: string): void {
    this.text = text;
  }

  dispose(): void {
    this.text = undefined;
    this.sizes.disconnect();
    this.pictures?.release();
  }

  private show(): void {
    if (this.text === undefined) return;
    this.render(this.text);
    // Observing anew reports the size once more, at a moment when reading it costs no extra layout.
    this.sizes.disconnect();
    if (this.text.length > this.excerptLength) this.sizes.observe(this.element);
  }

  private render(text: string): void {
    const blank = text.trim() === "";
    this.element.classList.toggle("is-empty", blank);
    this.body.replaceChildren(blank ? el("p", "md-empty", this.emptyText) : this.nodesFor(text));
  }

  private nodesFor(text: string): Node {
    const { pictures, onTask } = this;
    const shown = excerpt(text, this.excerptLength);
    try {
      const tree = loadedMarkdownParser()?.parseMarkdown(shown);
      if (tree) return renderMarkdown(tree, { pictureUrl: pictures && ((path) => pictures.source(path)), onTask });
    } catch (error) {
      // Thousands of nested quotes or lists overflow the stack.
      console.warn("The text could not be shown as Markdown", error);
    }
    return el("p", "", shown);
  }

  private fillRoom(): void {
    const text = this.text ?? "";
    while (text.length > this.excerptLength && this.body.offsetHeight < this.element.clientHeight) {
      this.excerptLength *= 2;
      this.render(text);
    }
  }
}

/** The lines that hold the first `length` characters, and the link definitions of the rest, which they may use. */
function excerpt(text: string, length: number): string {
  if (text.length <= length) return text;
  // A text can be one endless line.
  const lineEnd = text.indexOf("\n", length);
  const end = Math.min(lineEnd < 0 ? text.length : lineEnd, 2 * length);
  if (end === text.length) return text;
  return [text.slice(0, end), "", ...(text.slice(end).match(LINK_DEFINITIONS) ?? [])].join("\n");
}
