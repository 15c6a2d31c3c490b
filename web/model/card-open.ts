/** What opening a card means, and which of its files is opened. */
import type { Card, FileType } from "./card";

export type OpenWith = "reader" | "player" | "browser" | "system";

function assetPath({ source }: Card, type: FileType): string | undefined {
  return (source.kind === "file" && source.type === type && source.assetPath) || undefined;
}

export function mediaPath(card: Card): string | undefined {
  return assetPath(card, "audio") ?? assetPath(card, "video");
}

export function pdfPath(card: Card): string | undefined {
  return assetPath(card, "pdf");
}

export function epubPath(card: Card): string | undefined {
  return assetPath(card, "epub");
}

export function documentPath(card: Card): string | undefined {
  return pdfPath(card) ?? epubPath(card);
}

/** The text that the user can edit: a Markdown card's, or a plain-text file's. */
export function textPath(card: Card): string | undefined {
  return card.source.kind === "markdown" ? card.source.path : assetPath(card, "text");
}

/** The text that the Markdown reader shows: a link's captured page, or the card's own text. */
export function readablePath(card: Card): string | undefined {
  return card.source.kind === "link" ? card.source.pagePath : textPath(card);
}

/** Nothing for books, films and series, whose address is only a catalogue entry. */
export function browserUrl({ source }: Card): string | undefined {
  if (source.kind !== "link") return undefined;
  return source.type === "book" || source.type === "film" || source.type === "series" ? undefined : source.url;
}

export function openWith(card: Card): OpenWith | undefined {
  if (readablePath(card) || documentPath(card)) return "reader";
  if (mediaPath(card)) return "player";
  if (browserUrl(card)) return "browser";
  return card.source.kind === "file" ? "system" : undefined;
}
