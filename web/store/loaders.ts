import type { Card } from "../model/card";

/** A file that the web view can load straight from the disk. */
export interface LocatedFile {
  url: string;
  absolutePath: string;
}

export interface ServedFile {
  url: string;
  /** Present when the file is on disk. */
  absolutePath?: string;
  /** Frees the address when it was made from bytes. */
  release(): void;
}

/** A file that a Markdown text refers to. */
export type ContentFile = LocatedFile | { bytes: Uint8Array };

export interface TextLoader {
  content(card: Card): Promise<string>;
  note(card: Card, path: string): Promise<string>;
  file(card: Card, reference: string): Promise<ContentFile | undefined>;
}

export type MediaLoader = (card: Card) => Promise<ServedFile | undefined>;

/** Serves a path of the open canvas. */
export type FileServer = (path: string) => Promise<ServedFile | undefined>;

/** Where a card went when it left the canvas; `group` is the title of the group that it was in. */
export type CardRemoval = { to: "trash" } | { to: "archive"; group?: string };

export interface ArchivedCard {
  card: Card;
  archivedAt: string;
  group?: string;
}
