import { type Card, isMarkdownCard } from "../../../model/card";
import { mediaPath, readablePath, textPath } from "../../../model/card-open";
import { stripTitleHeading } from "../../../model/markdown";
import { progressOf } from "../../../model/progress";
import { el } from "../../kit/dom";
import { ContentUrls } from "../../kit/markdown/content-urls";
import { MarkdownPreview } from "../../kit/markdown/markdown-preview";
import { loadedMarkdownParser } from "../../kit/markdown/parser";
import { WaveformStrip } from "../../kit/waveform-strip";
import type { FaceHost } from "./face-host";

type ContentHost = Pick<FaceHost, "contentFile" | "loadContent" | "tickTask">;

/** What a card holds, as far as its face shows it: the beginning of its text, or its waveform. */
export class FaceContent {
  readonly element = el("div", "near-text");
  private kind: ReturnType<typeof contentKind>;
  private preview: MarkdownPreview | undefined;
  private waveform: WaveformStrip | undefined;
  private text: string | undefined;
  private textKey = "";
  /** Counts loads and ticks, so that an answer that a later one has overtaken is dropped. */
  private loads = 0;

  constructor(
    private card: Card,
    private readonly host: ContentHost,
  ) {}

  get hasText(): boolean {
    return this.preview !== undefined;
  }

  get hasWaveform(): boolean {
    return this.waveform !== undefined;
  }

  setCard(card: Card): void {
    this.card = card;
    if (contentKind(card) !== this.kind) this.mount();
    if (card.waveform) this.waveform?.set(card.waveform, progressOf(card));
    const key = `${readablePath(card) ?? ""}:${card.estimate.kind}:${card.updatedAt}`;
    if (key === this.textKey) return;
    this.textKey = key;
    void this.load();
  }

  /** A load that fails leaves what is shown. */
  async load(): Promise<void> {
    if (!this.preview) return;
    const load = ++this.loads;
    try {
      const text = await this.host.loadContent(this.card.id);
      if (load === this.loads) this.show(text);
    } catch (error) {
      console.warn("The card's text could not be loaded", error);
    }
  }

  show(text: string): void {
    this.text = text;
    this.preview?.setText(this.pageText(text));
  }

  dispose(): void {
    this.preview?.dispose();
    this.waveform?.dispose();
    this.preview = this.waveform = this.text = undefined;
    this.textKey = "";
    this.element.replaceChildren();
  }

  private mount(): void {
    this.dispose();
    this.kind = contentKind(this.card);
    if (this.kind === "waveform") {
      this.waveform = new WaveformStrip("near-wave");
      this.element.append(this.waveform.element);
    } else if (this.kind) {
      const pictures = new ContentUrls((path) => this.host.contentFile(this.card.id, path));
      const onTask = this.kind === "writable" ? (index: number) => void this.tick(index) : undefined;
      this.preview = new MarkdownPreview("Nothing written yet.", pictures, onTask);
      this.element.append(this.preview.element);
    }
  }

  /** A note is shown whole, in place of the title. Other texts stand under the title and need not repeat it. */
  private pageText(text: string): string {
    return isMarkdownCard(this.card) ? text : stripTitleHeading(text, this.card.title);
  }

  private async tick(index: number): Promise<void> {
    const seen = this.text;
    if (seen === undefined) return;
    const expected = loadedMarkdownParser()?.toggleTask(seen, index) ?? seen;
    const load = ++this.loads;
    this.text = expected;
    this.preview?.adopt(this.pageText(expected));
    try {
      const stored = await this.host.tickTask(this.card.id, index, seen);
      if (stored !== expected && load === this.loads) this.show(stored);
    } catch (error) {
      console.warn("The task could not be ticked", error);
    }
  }
}

function contentKind(card: Card): "writable" | "readable" | "waveform" | undefined {
  if (textPath(card)) return "writable";
  if (readablePath(card)) return "readable";
  return card.type === "audio" && mediaPath(card) ? "waveform" : undefined;
}
