import { webAddress } from "../addresses";
import { oneLine, withoutEmpty } from "../facts";
import type { Fetcher } from "../web-fetch";
import { type Answer, lines, positive, prose, records } from "./answers";
import { readScreenIds, type ScreenCatalogue, type ScreenKind, type ScreenTitle } from "./screen-title";
import { askService } from "./service";

const PATHS: Record<ScreenKind, string> = { film: "/v1/film", series: "/v1/show" };

function readTitle(kind: ScreenKind, answer: Answer): ScreenTitle {
  return {
    kind,
    ids: readScreenIds(answer.ids),
    title: oneLine(answer.title),
    year: positive(answer.year),
    coverUrl: webAddress(answer.coverUrl),
    minutes: positive(answer.minutes),
    episodeCount: positive(answer.episodeCount),
    episodes: records(answer.episodes).map((episode, index) => ({
      season: positive(episode.season) ?? 1,
      number: positive(episode.number) ?? index + 1,
      title: oneLine(episode.title),
      minutes: positive(episode.minutes),
    })),
    details: withoutEmpty({
      kind,
      synopsis: prose(answer.synopsis),
      genres: lines(answer.genres),
      originalTitle: oneLine(answer.originalTitle),
      directors: lines(answer.directors),
      cast: lines(answer.cast),
      network: oneLine(answer.network),
      status: oneLine(answer.status),
      creators: lines(answer.creators),
    }),
  };
}

/** Films and series from the lookup service. */
export function serviceCatalogue(fetcher: Fetcher): ScreenCatalogue {
  return {
    find: async (kind, id) =>
      readTitle(kind, await askService(`${PATHS[kind]}/${encodeURIComponent(id)}`, {}, fetcher)),
    async search(kind, q) {
      const { results } = await askService(`${PATHS[kind]}/search`, { q }, fetcher);
      return records(results).map((result) => readTitle(kind, result));
    },
  };
}
