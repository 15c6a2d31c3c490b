import { el, setHidden, withAttributes } from "../../kit/dom";
import { makeIconButton, makeKey } from "../../kit/keys";
import { MarkdownField } from "../../kit/markdown/markdown-field";
import type { PictureSource } from "../../kit/markdown/markdown-preview";
import { loadedMarkdownParser, loadMarkdownParser } from "../../kit/markdown/parser";
import { headingNamed, renderMarkdown } from "../../kit/markdown/render-markdown";
import { blurAfterPress } from "../../kit/press-focus";
import { notice } from "../loading-view";
import type { Bookmark } from "../position/bookmark";
import { TextPlaces } from "../position/text-places";
import { TextScroll } from "../position/text-scroll";
import type { ReaderView, Step } from "../reader-view";

export interface TextWriting {
  /** Of the key that starts it. */
  name: string;
  placeholder: string;
  change(text: string): void;
  finish(text: string): void;
  /** Answers the text that is stored afterwards. */
  tick(index: number, shown: string): Promise<string>;
}

export interface TextSource {
  load(): Promise<string>;
  /** The part of the text that is shown. */
  present?(text: string): string;
  pictures?: PictureSource;
  bookmark?: Bookmark;
  /** The most that scrolling can make of the card's progress. */
  ceiling?: number;
  /** Absent for a text that cannot be changed. */
  writing?: TextWriting;
}

/** A Markdown text to read and, when it is the user's own, to write. */
export class TextView implements ReaderView {
  private readonly body = withAttributes(el("article", "reader-page md-text reader-text"), { dir: "auto" });
  private readonly scroller = el("div", "reader-scroll", this.body);
  readonly element = el("div", "reader-fill", this.scroller);
  private readonly editKey: HTMLElement;
  private readonly doneKey = makeKey({
    kind: "primary",
    size: "card",
    icon: "check",
    label: "Done",
    title: "Finish writing (Esc)",
    onClick: () => this.escape(),
  });
  readonly tools: HTMLElement;
  private readonly scroll = new TextScroll(this.scroller, this.body, (share) => this.moved(share));
  private readonly stopFollowing: (() => void) | undefined;
  /** Absent until it has been read: writing over a text that could not be read would destroy it. */
  private text: string | undefined;
  private share: number;
  private field: MarkdownField | undefined;
  /** Counts loads and edits, so that an answer that a later one has overtaken is dropped. */
  private revision = 0;

  /** A new text is known to be empty, so its field takes keys at once. */
  constructor(
    private readonly source: TextSource,
    isNew = false,
  ) {
    this.editKey = makeIconButton(source.writing?.name ?? "", "edit", () => this.write(), "flat");
    this.tools = el("div", "reader-tools", this.editKey, this.doneKey);
    this.share = source.bookmark?.share ?? 0;
    this.stopFollowing = source.bookmark?.jumps.add((share) => this.goTo(share));
    blurAfterPress(this.body);
    // A picture that arrives takes the place of its description.
    this.body.addEventListener("load", () => this.scroll.setPlaces(new TextPlaces(this.body)), true);
    this.showKeys();
    if (isNew) {
      this.text = "";
      this.write();
    } else this.reload();
  }

  shown(): void {
    if (this.field) this.field.focus();
    else this.scroller.focus({ preventScroll: true });
  }

  covered(): void {
    this.finishWriting();
  }

  reload(): void {
    if (!this.field) void this.showLoaded(this.source.load());
  }

  escape(): boolean {
    if (!this.finishWriting()) return false;
    this.shown();
    return true;
  }

  turnPage(step: Step, byArrow: boolean): boolean {
    return !byArrow && !this.field && this.scroll.keeper.scrollScreen(step);
  }

  dispose(): void {
    this.finishWriting();
    this.revision++;
    this.stopFollowing?.();
    this.scroll.keeper.dispose();
    this.source.pictures?.release();
  }

  private async showLoaded(loading: Promise<string>, force = false): Promise<void> {
    const revision = ++this.revision;
    try {
      const [text] = await Promise.all([loading, loadMarkdownParser()]);
      if (revision !== this.revision || (text === this.text && !force)) return;
      this.text = text;
      this.body.replaceChildren(this.nodesFor(this.source.present?.(text) ?? text));
      this.goTo(this.share);
      this.showKeys();
    } catch (error) {
      console.warn("The text could not be loaded", error);
      if (this.text === undefined) this.body.replaceChildren(notice("file", "Brindle couldn't read this text"));
    }
  }

  private nodesFor(text: string): Node {
    const { pictures, writing } = this.source;
    if (!text.trim()) return el("p", "md-empty", writing ? "Nothing written yet." : "The saved page is missing.");
    try {
      const tree = loadedMarkdownParser()?.parseMarkdown(text);
      const onTask = writing && ((index: number) => this.tick(writing, index));
      const pictureUrl = pictures && ((path: string) => pictures.source(path));
      const onFragment = (fragment: string) => this.goToHeading(fragment);
      if (tree) return renderMarkdown(tree, { pictureUrl, onTask, onFragment });
    } catch (error) {
      console.warn("The text could not be shown as Markdown", error);
    }
    return el("pre", "", text);
  }

  private goTo(share: number): void {
    this.share = share;
    this.scroll.show(new TextPlaces(this.body), share);
  }

  /** A jump within the text: it moves the place, and reading on from there moves the progress. */
  private goToHeading(fragment: string): void {
    const heading = headingNamed(this.body, fragment);
    if (!heading) return;
    const places = new TextPlaces(this.body);
    const share = places.shareOf(heading);
    this.share = share;
    this.scroll.show(places, share);
    this.source.bookmark?.jump(Math.min(share, this.source.ceiling ?? 1));
  }

  private moved(share: number): void {
    this.share = share;
    this.source.bookmark?.move(Math.min(share, this.source.ceiling ?? 1));
  }

  /** The box already shows the change, so the text is drawn again only when the file held something else. */
  private tick(writing: TextWriting, index: number): void {
    const seen = this.text ?? "";
    this.text = loadedMarkdownParser()?.toggleTask(seen, index) ?? seen;
    void this.showLoaded(writing.tick(index, seen));
  }

  private write(): void {
    const { writing } = this.source;
    if (!writing || this.field || this.text === undefined) return;
    this.revision++;
    const finish = () => void this.escape();
    const options = { placeholder: writing.placeholder, onChange: writing.change, onFinish: finish, onSubmit: finish };
    this.field = new MarkdownField(options, this.text);
    this.element.append(this.field.element);
    this.showKeys();
    this.field.focus();
  }

  private finishWriting(): boolean {
    const { field } = this;
    if (!field) return false;
    const text = field.text();
    this.field = undefined;
    this.text = text;
    field.destroy();
    this.showKeys();
    void this.showLoaded(Promise.resolve(text), true);
    this.source.writing?.finish(text);
    return true;
  }

  private showKeys(): void {
    const writing = this.field !== undefined;
    setHidden(this.editKey, writing || !this.source.writing || this.text === undefined);
    setHidden(this.doneKey, !writing);
    this.scroller.inert = writing;
  }
}
