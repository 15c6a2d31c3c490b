/** The canvas-relative paths that a card holds, and how they follow a move or a copy. */
import { attachmentPaths, repathAttachment } from "./attachments";
import type { Card, CardSource } from "./card";
import { type Point, rectAround } from "./geometry";

type PathMap = (path: string) => string;

function sourcePath(source: CardSource): string | undefined {
  if (source.kind === "file") return source.assetPath;
  if (source.kind === "markdown") return source.path;
  if (source.kind !== "link" || !source.pagePath) return undefined;
  return source.pagePath.slice(0, Math.max(0, source.pagePath.lastIndexOf("/")));
}

/** A captured page is listed as the folder that holds it, which is "" for a page path without one. */
export function cardPaths(card: Card): string[] {
  const own = [sourcePath(card.source), card.cover || undefined].filter((path) => path !== undefined);
  return [...own, ...attachmentPaths(card)];
}

function mapSourcePath(source: CardSource, map: PathMap): CardSource {
  if (source.kind === "file" && source.assetPath) return { ...source, assetPath: map(source.assetPath) };
  if (source.kind === "markdown" && source.path) return { ...source, path: map(source.path) };
  if (source.kind === "link" && source.pagePath) return { ...source, pagePath: map(source.pagePath) };
  return source;
}

function mapPaths(card: Card, map: PathMap): Card {
  const mapped = { ...card, source: mapSourcePath(card.source, map) };
  if (card.cover) mapped.cover = map(card.cover);
  if (card.attachments) mapped.attachments = card.attachments.map((attachment) => repathAttachment(attachment, map));
  return mapped;
}

/** Follows the move of a file or a folder. Returns the same card when none of its paths is touched. */
export function repathCard(card: Card, from: string, to: string): Card {
  const moved = mapPaths(card, (path) =>
    path === from || path.startsWith(`${from}/`) ? to + path.slice(from.length) : path,
  );
  const before = cardPaths(card);
  return cardPaths(moved).every((path, index) => path === before[index]) ? card : moved;
}

/** The record of a copy centred on `centre`. Copying the files is the store's work. */
export function copyCardRecord(card: Card, centre: Point, newCardId: string, now: Date = new Date()): Card {
  const renamed = (text: string) => text.replace(card.id, () => newCardId);
  const at = now.toISOString();
  const copy = {
    ...mapPaths(card, renamed),
    id: newCardId,
    rect: rectAround(centre, card.rect),
    createdAt: at,
    updatedAt: at,
  };
  if (card.units) copy.units = card.units.map((unit) => ({ ...unit, id: renamed(unit.id) }));
  return copy;
}
