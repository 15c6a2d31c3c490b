import type { Rect } from "./geometry";

export const cardTypes = [
  "task",
  "article",
  "document",
  "book",
  "video",
  "audio",
  "playlist",
  "podcast",
  "film",
  "series",
  "course",
] as const;

export type CardType = (typeof cardTypes)[number];
export type LinkType = "article" | "video" | "playlist" | "podcast" | "film" | "series" | "book" | "unknown";
export type FileType = "pdf" | "epub" | "document" | "text" | "audio" | "video";
export type TitleKind = "book" | "film" | "series";
export type SpeedKey = "slow" | "average" | "quick";

export interface TitleIds {
  isbn13?: string;
  isbn10?: string;
  trakt?: number;
  slug?: string;
  imdb?: string;
  tmdb?: number;
}

export interface TitleDetails {
  kind: TitleKind;
  synopsis?: string;
  genres?: string[];
  originalTitle?: string;
  directors?: string[];
  cast?: string[];
  network?: string;
  status?: string;
  creators?: string[];
}

export interface LinkSource {
  kind: "link";
  url: string;
  type: LinkType;
  domain: string;
  author?: string;
  year?: number;
  coverUrl?: string;
  ids?: TitleIds;
  details?: TitleDetails;
  pagePath?: string;
  lookedUp?: { at: string; title: string };
}

/** Every path in a card is relative to its canvas folder and separated by "/". */
export type CardSource =
  | { kind: "manual" }
  | { kind: "book"; pages: number; author?: string; coverUrl?: string }
  | LinkSource
  | { kind: "file"; type: FileType; originalName: string; assetPath: string }
  | { kind: "markdown"; path: string };

export type EstimateBasis =
  { measure: "words"; count: number } | { measure: "pages"; count: number } | { measure: "duration"; seconds: number };

export type Estimate =
  | { kind: "manual" }
  | { kind: "derived"; basis: EstimateBasis; speed?: SpeedKey }
  | { kind: "pending" }
  | { kind: "failed"; reason: string };

export interface Unit {
  id: string;
  title: string;
  hours: number;
  done: boolean;
  section?: string;
}

export type Attachment = { id: string; addedAt: string } & (
  | { kind: "note"; path: string }
  | { kind: "image"; name: string; path: string }
  | { kind: "file"; name: string; path: string; preview?: string }
  | { kind: "link"; url: string; title: string }
);

/** One thing to read, watch, learn or do. The area of `rect` is `hours`: one square world unit is one hour. */
export interface Card {
  id: string;
  title: string;
  type: CardType;
  rect: Rect;
  hours: number;
  /** The share done, from 0 to 1. */
  progress: number;
  source: CardSource;
  estimate: Estimate;
  createdAt: string;
  updatedAt: string;
  units?: Unit[];
  attachments?: Attachment[];
  cover?: string;
  /** Loudness per slice of an audio card, each from 0 to 100. */
  waveform?: number[];
  tracker?: "position" | "done";
}

/** What a card is called in the interface: its type, or "note" for a Markdown card. */
export type KindKey = CardType | "note";

export function isCardType(value: unknown): value is CardType {
  return cardTypes.some((type) => type === value);
}

export function typeForSource(source: CardSource): CardType {
  switch (source.kind) {
    case "book":
      return "book";
    case "link":
      return isCardType(source.type) ? source.type : "article";
    case "file":
      if (source.type === "epub") return "book";
      return source.type === "audio" || source.type === "video" ? source.type : "document";
    case "markdown":
      return "document";
    default:
      return "task";
  }
}

export function isMarkdownCard(card: Card): boolean {
  return card.source.kind === "markdown";
}

export function kindKey(card: Card): KindKey {
  return isMarkdownCard(card) ? "note" : card.type;
}
