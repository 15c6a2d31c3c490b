import { webAddress } from "../addresses";
import { oneLine, withoutEmpty } from "../facts";
import type { Fetcher } from "../web-fetch";
import { type Answer, lines, positive, prose, record, records } from "./answers";
import { type Episode, readScreenIds, type ScreenCatalogue, type ScreenKind, type ScreenTitle } from "./screen-title";
import { getJson, LookupFailure } from "./service";

const TRAKT_API = "https://api.trakt.tv";
const TYPES: Record<ScreenKind, string> = { film: "movie", series: "show" };
const CAST_SHOWN = 8;
const SEARCH_RESULTS = "10";

function names(credits: Answer[]): string[] {
  return lines(credits.map((credit) => record(credit.person).name));
}

function capitalised(slug: string): string {
  return slug.charAt(0).toUpperCase() + slug.slice(1).replaceAll("-", " ");
}

/** Trakt gives the addresses of its pictures without a scheme. */
function posterUrl(images: unknown): string | undefined {
  const [poster] = lines(record(images).poster);
  return poster && (webAddress(poster) ?? webAddress(`https://${poster}`));
}

/** Specials (season 0) and episodes that have not aired are not part of what there is to watch. */
function airedEpisodes(seasons: unknown): Episode[] {
  return records(seasons).flatMap(({ number, episodes }) => {
    const season = positive(number);
    if (!season) return [];
    return records(episodes)
      .filter((episode) => Date.parse(String(episode.first_aired)) <= Date.now())
      .map((episode, index) => ({
        season,
        number: positive(episode.number) ?? index + 1,
        title: oneLine(episode.title),
        minutes: positive(episode.runtime),
      }));
  });
}

function readTitle(kind: ScreenKind, answer: Answer, people: Answer = {}, seasons?: unknown): ScreenTitle {
  const crew = record(people.crew);
  const title = oneLine(answer.title);
  const originalTitle = oneLine(answer.original_title);
  const status = oneLine(answer.status);
  const ofKind =
    kind === "film"
      ? { directors: names(records(crew.directing).filter((credit) => lines(credit.jobs).includes("Director"))) }
      : {
          network: oneLine(answer.network),
          status: status && capitalised(status),
          creators: names(records(crew["created by"])),
        };
  return {
    kind,
    ids: readScreenIds(answer.ids),
    title,
    year: positive(answer.year),
    coverUrl: posterUrl(answer.images),
    minutes: positive(answer.runtime),
    episodeCount: positive(answer.aired_episodes),
    episodes: airedEpisodes(seasons),
    details: withoutEmpty({
      kind,
      synopsis: prose(answer.overview),
      genres: lines(answer.genres).map(capitalised),
      originalTitle: originalTitle === title ? undefined : originalTitle,
      cast: names(records(people.cast)).slice(0, CAST_SHOWN),
      ...ofKind,
    }),
  };
}

/** Films and series from the Trakt API, version 2. */
export function traktCatalogue(key: string, fetcher: Fetcher): ScreenCatalogue {
  async function ask(path: string, query: Record<string, string> = {}): Promise<unknown> {
    const headers = { "Content-Type": "application/json", "trakt-api-version": "2", "trakt-api-key": key };
    const { ok, status, body } = await getJson(`${TRAKT_API}${path}?${new URLSearchParams(query)}`, fetcher, headers);
    if (ok && body !== undefined) return body;
    if (status === 404) throw new LookupFailure("not_found", status);
    throw new LookupFailure(status === 429 ? "rate_limited" : "unavailable", status);
  }

  /** Trakt's paths take every kind of id but those of The Movie Database. */
  async function pathId(type: string, id: string): Promise<string> {
    if (!id.startsWith("tmdb:")) return encodeURIComponent(id);
    const [match] = records(await ask(`/search/tmdb/${encodeURIComponent(id.slice("tmdb:".length))}`, { type }));
    const { trakt } = readScreenIds(record(match?.[type]).ids);
    if (!trakt) throw new LookupFailure("not_found", 404);
    return String(trakt);
  }

  return {
    async find(kind, id) {
      const path = `/${TYPES[kind]}s/${await pathId(TYPES[kind], id)}`;
      const [summary, people, seasons] = await Promise.all([
        ask(path, { extended: "full,images" }),
        ask(`${path}/people`).catch(() => undefined),
        kind === "series" ? ask(`${path}/seasons`, { extended: "full,episodes" }) : undefined,
      ]);
      return readTitle(kind, record(summary), record(people), seasons);
    },
    async search(kind, query) {
      const type = TYPES[kind];
      const matches = await ask(`/search/${type}`, { query, extended: "full,images", limit: SEARCH_RESULTS });
      return records(matches).map((match) => readTitle(kind, record(match[type])));
    },
  };
}
