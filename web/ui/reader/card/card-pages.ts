import { type Card, isMarkdownCard } from "../../../model/card";
import { mediaPath, pdfPath, readablePath, textPath } from "../../../model/card-open";
import { stripTitleHeading } from "../../../model/markdown";
import { ContentUrls } from "../../kit/markdown/content-urls";
import { fileView } from "../file-views";
import type { ReaderContext, ReaderView } from "../reader-view";
import { TextView } from "../text/text-view";
import { ViewSlot } from "../view-slot";
import { AboutPage } from "./about-page";

/** Scrolling to the end of one's own note or list is not the same as being done with it. */
const OWN_NOTE_CEILING = 0.99;

function contentKind(card: Card): "text" | "media" | "about" {
  if (readablePath(card)) return "text";
  return mediaPath(card) ? "media" : "about";
}

/** The card's first page. It follows the card: a link becomes a text once its page has been captured. */
class CardPage extends ViewSlot {
  private kind: ReturnType<typeof contentKind> | undefined;

  constructor(private readonly context: ReaderContext) {
    super();
    this.cardChanged();
  }

  override cardChanged(): void {
    const kind = contentKind(this.context.card);
    if (kind === this.kind) {
      super.cardChanged();
      return;
    }
    this.kind = kind;
    const make = { text: textPage, media: playerPage, about: (context: ReaderContext) => new AboutPage(context) };
    this.mount(make[kind](this.context));
  }
}

export function cardPage(context: ReaderContext): ReaderView {
  return new CardPage(context);
}

/** The card's PDF or book. */
export function documentPage({ card, controller, hooks, bookmark }: ReaderContext): ReaderView {
  const type = pdfPath(card) ? "pdf" : "epub";
  const serving = controller.loadDocument(card.id);
  return fileView({ type, serving, bookmark, openElsewhere: () => hooks.openFile(card.id) }, hooks);
}

function playerPage({ card, controller, hooks, bookmark }: ReaderContext): ReaderView {
  const { id, source, title, waveform } = card;
  const type = source.kind === "file" && source.type === "video" ? "video" : "audio";
  const serving = controller.loadMedia(id);
  return fileView({ type, serving, bookmark, title, waveform, openElsewhere: () => hooks.openFile(id) }, hooks);
}

function textPage(context: ReaderContext): ReaderView {
  const { card, controller, bookmark } = context;
  const { id } = card;
  const own = isMarkdownCard(card);
  return new TextView({
    load: () => controller.loadContent(id),
    pictures: new ContentUrls((reference) => controller.contentFile(id, reference)),
    present: (text) => (own ? text : stripTitleHeading(text, context.card.title)),
    bookmark,
    ceiling: own ? OWN_NOTE_CEILING : 1,
    writing: textPath(card)
      ? {
          name: "Edit card text",
          placeholder: "Write in Markdown. The first line becomes the card title.",
          change: (text) => controller.setContent(id, text),
          finish: (text) => controller.finishContent(id, text),
          tick: (index, shown) => controller.tickTask(id, index, shown),
        }
      : undefined,
  });
}
