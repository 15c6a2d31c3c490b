/** Films and series: which catalogue is asked, and how its answer becomes a measure. */

import type { EstimateBasis } from "../../model/card";
import type { ResolutionResult, ResultUnit } from "../../model/resolution";
import { shellSettings } from "../../shell/bridge";
import { durationBasis, measured } from "../facts";
import type { Fetcher } from "../web-fetch";
import type { ScreenCatalogue, ScreenTitle } from "./screen-title";
import { serviceCatalogue } from "./service-catalogue";
import { traktCatalogue } from "./trakt-catalogue";

export function screenCatalogue(fetcher: Fetcher): ScreenCatalogue {
  const traktKey = shellSettings()?.traktKey;
  return traktKey ? traktCatalogue(traktKey, fetcher) : serviceCatalogue(fetcher);
}

/** The seconds of each episode. One without a length of its own takes the series' usual one, else the others' mean. */
function episodeSeconds({ episodes, minutes }: ScreenTitle): number[] {
  const known = episodes.flatMap((episode) => episode.minutes ?? []);
  const usual = minutes ?? known.reduce((sum, length) => sum + length, 0) / Math.max(1, known.length);
  return episodes.map((episode) => Math.round((episode.minutes ?? usual) * 60));
}

export function screenBasis(title: ScreenTitle): EstimateBasis | undefined {
  if (title.episodes.length > 0) return durationBasis(episodeSeconds(title).reduce((sum, seconds) => sum + seconds));
  const count = title.kind === "film" ? 1 : (title.episodeCount ?? 0);
  return durationBasis((title.minutes ?? 0) * 60 * count);
}

/** Done marks are kept by title, so each unit's title carries its season and number. */
function episodeUnits(title: ScreenTitle): ResultUnit[] {
  const seconds = episodeSeconds(title);
  return title.episodes.map((episode, index) => ({
    title: `S${episode.season}E${episode.number} ${episode.title ?? ""}`.trim(),
    basis: { measure: "duration", seconds: seconds[index] ?? 0 },
    section: `Season ${episode.season}`,
  }));
}

export function screenCreator({ details }: ScreenTitle): string | undefined {
  return (details.directors ?? details.creators)?.join(", ");
}

export function screenResult(found: ScreenTitle): ResolutionResult {
  const { kind, title, year, coverUrl, ids, details } = found;
  return measured(
    { type: kind, title, author: screenCreator(found), year, coverUrl, ids, details, units: episodeUnits(found) },
    screenBasis(found),
    kind === "film" ? "The film's runtime isn't known" : "The series' runtime isn't known",
  );
}
