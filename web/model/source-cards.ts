/** Cards that point to a link or a file: made waiting for a resolver, then told what was learnt. */
import { linkTitle } from "./attachments";
import { splitAuthors } from "./authors";
import { type Card, type CardSource, type FileType, type LinkSource, typeForSource } from "./card";
import { rectForHours } from "./card-size";
import { fileTitle } from "./file-types";
import type { Point } from "./geometry";
import { newId } from "./ids";
import { classifyLink, isYouTubeDomain } from "./links";
import { shortened } from "./phrases";
import type { Facts } from "./resolution";

const PENDING_HOURS = 1;
const MAX_LINK_TITLE_LENGTH = 80;
const OPEN_LIBRARY_WORK = /^https:\/\/(?:www\.)?openlibrary\.org\/works\/(OL\d{1,12}W)(?:[/?#]|$)/;

/** What a film, series or book card asks the lookup service. */
export type DetailsQuery =
  { id: string; kind: "film" | "series" } | { kind: "book"; by: "work" | "isbn" | "q"; value: string };

export function pendingCard(title: string, source: CardSource, centre: Point, now: Date = new Date()): Card {
  const type = typeForSource(source);
  const at = now.toISOString();
  return {
    id: newId(now.getTime()),
    title,
    type,
    rect: rectForHours(centre, PENDING_HOURS, type),
    hours: PENDING_HOURS,
    progress: 0,
    source,
    estimate: { kind: "pending" },
    createdAt: at,
    updatedAt: at,
  };
}

export function linkCard(url: string, centre: Point, now: Date = new Date()): Card {
  const { type, domain, titleHint } = classifyLink(url);
  const standIn =
    type === "video" && isYouTubeDomain(domain) ? "YouTube video" : shortened(linkTitle(url), MAX_LINK_TITLE_LENGTH);
  return pendingCard(titleHint || standIn, { kind: "link", url, type, domain }, centre, now);
}

export function fileCard(name: string, type: FileType, assetPath: string, centre: Point, now: Date = new Date()): Card {
  return pendingCard(fileTitle(name), { kind: "file", type, originalName: name, assetPath }, centre, now);
}

/** Facts that are absent or empty leave the source's own. Only link and book sources take facts. */
export function mergeFacts<Source extends CardSource>(source: Source, facts: Facts): Source {
  if (source.kind !== "link" && source.kind !== "book") return source;
  const { author, coverUrl, year, ids, details, pagePath, lookedUpAt } = facts;
  const credited = { ...source, ...(author && { author }), ...(coverUrl && { coverUrl }) };
  if (source.kind === "book") return credited;
  const title = facts.title?.trim();
  return {
    ...credited,
    ...(year && { year }),
    ...(ids && Object.keys(ids).length > 0 && { ids }),
    ...(details && { details }),
    ...(pagePath && { pagePath }),
    ...(lookedUpAt && title && { lookedUp: { at: lookedUpAt, title } }),
  };
}

function screenId({ ids }: LinkSource): string | undefined {
  if (ids?.imdb) return ids.imdb;
  if (ids?.tmdb) return `tmdb:${ids.tmdb}`;
  return ids?.trakt ? String(ids.trakt) : undefined;
}

function bookQuery(title: string, { url, ids, author }: LinkSource): DetailsQuery | undefined {
  const work = OPEN_LIBRARY_WORK.exec(url)?.[1];
  if (work) return { kind: "book", by: "work", value: work };
  const isbn = ids?.isbn13 || ids?.isbn10;
  if (isbn) return { kind: "book", by: "isbn", value: isbn };
  const [firstAuthor] = splitAuthors(author ?? "");
  return firstAuthor ? { kind: "book", by: "q", value: `${title} ${firstAuthor}` } : undefined;
}

/** Nothing when the card has its details, still waits for its resolver, or holds nothing to ask by. */
export function detailsQuery({ source, estimate, type, title }: Card): DetailsQuery | undefined {
  if (source.kind !== "link" || source.details || estimate.kind === "pending") return undefined;
  if (type === "book") return bookQuery(title, source);
  const id = screenId(source);
  return id && (type === "film" || type === "series") ? { id, kind: type } : undefined;
}
