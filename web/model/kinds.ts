/** What the kinds of card are called, everywhere in the interface. */
import { type Card, type CardType, type KindKey, kindKey } from "./card";

export type KindGlyph = "book" | "film" | "link" | "file" | "note" | "play" | "mic" | "audio" | "list" | "draw";

export const KindVocabulary: Record<KindKey, { singular: string; plural: string; glyph: KindGlyph }> = {
  task: { singular: "Task", plural: "Tasks", glyph: "draw" },
  note: { singular: "Note", plural: "Notes", glyph: "note" },
  article: { singular: "Article", plural: "Articles", glyph: "link" },
  document: { singular: "Document", plural: "Documents", glyph: "file" },
  book: { singular: "Book", plural: "Books", glyph: "book" },
  video: { singular: "Video", plural: "Videos", glyph: "play" },
  audio: { singular: "Audio", plural: "Audio", glyph: "audio" },
  playlist: { singular: "Playlist", plural: "Playlists", glyph: "list" },
  podcast: { singular: "Podcast", plural: "Podcasts", glyph: "mic" },
  film: { singular: "Film", plural: "Films", glyph: "film" },
  series: { singular: "Series", plural: "Series", glyph: "film" },
  course: { singular: "Course", plural: "Courses", glyph: "list" },
};

/** The order in which kinds are listed or grouped. */
export const kindOrder: readonly CardType[] = [
  "book",
  "film",
  "series",
  "article",
  "document",
  "video",
  "playlist",
  "podcast",
  "audio",
  "course",
  "task",
];

export const kindOrderWithNotes: readonly KindKey[] = kindOrder.flatMap<KindKey>((type) =>
  type === "document" ? [type, "note"] : type,
);

export function kindLabel(card: Card): string {
  return KindVocabulary[kindKey(card)].singular;
}

export function kindGlyph(card: Card): KindGlyph {
  return KindVocabulary[kindKey(card)].glyph;
}
