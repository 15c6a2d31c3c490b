import type { Card, EstimateBasis, TitleKind } from "../../model/card";
import type { Point } from "../../model/geometry";
import type { ResolutionResult } from "../../model/resolution";
import { pendingCard } from "../../model/source-cards";
import { pagesBasis, withoutEmpty } from "../facts";
import type { Fetcher } from "../web-fetch";
import { type Book, bookResult, findBook, searchBooks } from "./books";
import { screenBasis, screenCatalogue, screenCreator, screenResult } from "./screen";
import { type ScreenTitle, screenId } from "./screen-title";

export const SHORTEST_QUERY = 2;

export interface TitleItem {
  kind: TitleKind;
  id: string;
  url: string;
  title: string;
  year?: number;
  creator?: string;
  coverUrl?: string;
  basis?: EstimateBasis;
  episodeCount?: number;
}

export interface TitlePick {
  item: TitleItem;
  resolve(fetcher: Fetcher): Promise<ResolutionResult>;
}

function bookPick(book: Book): TitlePick | undefined {
  const { work, title, year, author, coverUrl, pages } = book;
  if (!work || !title) return undefined;
  const url = `https://openlibrary.org/works/${encodeURIComponent(work)}`;
  const basis = pagesBasis(pages);
  return {
    item: withoutEmpty<TitleItem>({ kind: "book", id: work, url, title, year, creator: author, coverUrl, basis }),
    async resolve(fetcher) {
      return bookResult(basis ? book : { ...book, ...withoutEmpty(await findBook("work", work, fetcher)) });
    },
  };
}

function screenUrl({ kind, ids }: ScreenTitle): string {
  const film = kind === "film";
  const onTrakt = ids.slug ?? ids.trakt;
  if (onTrakt) return `https://trakt.tv/${film ? "movies" : "shows"}/${encodeURIComponent(onTrakt)}`;
  if (ids.imdb) return `https://www.imdb.com/title/${encodeURIComponent(ids.imdb)}/`;
  return `https://www.themoviedb.org/${film ? "movie" : "tv"}/${ids.tmdb}`;
}

function screenPick(match: ScreenTitle): TitlePick | undefined {
  const { kind, title, year, coverUrl, episodeCount } = match;
  const id = screenId(match.ids);
  if (!id || !title) return undefined;
  const creator = screenCreator(match);
  const basis = screenBasis(match);
  return {
    item: withoutEmpty({ kind, id, url: screenUrl(match), title, year, creator, coverUrl, basis, episodeCount }),
    resolve: async (fetcher) => screenResult(await screenCatalogue(fetcher).find(kind, id)),
  };
}

async function searchKind(kind: TitleKind, query: string, fetcher: Fetcher): Promise<TitlePick[]> {
  if (kind === "book") return (await searchBooks(query, fetcher)).flatMap((book) => bookPick(book) ?? []);
  const matches = await screenCatalogue(fetcher).search(kind, query);
  return matches.flatMap((match) => screenPick(match) ?? []);
}

/** The matches of all kinds, each kind's best first. Fails only when a search failed and the others found nothing. */
export async function searchTitles(
  query: string,
  fetcher: Fetcher,
  kinds: readonly TitleKind[] = ["book", "film", "series"],
): Promise<TitlePick[]> {
  const text = query.trim();
  if (text.length < SHORTEST_QUERY) return [];
  const searches = await Promise.allSettled(kinds.map((kind) => searchKind(kind, text, fetcher)));
  const ranked = searches.flatMap((search) => (search.status === "fulfilled" ? [...search.value.entries()] : []));
  const failed = searches.find((search) => search.status === "rejected");
  if (failed && ranked.length === 0) throw failed.reason;
  return ranked.sort(([a], [b]) => a - b).map(([, pick]) => pick);
}

export function titleLinkCard(item: TitleItem, centre: Point, now = new Date()): Card {
  const domain = new URL(item.url).hostname.replace(/^www\./, "");
  return pendingCard(item.title, { kind: "link", url: item.url, type: item.kind, domain }, centre, now);
}
