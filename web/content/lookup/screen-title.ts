import type { TitleDetails, TitleIds } from "../../model/card";
import { oneLine, withoutEmpty } from "../facts";
import { positive, record } from "./answers";

export type ScreenKind = "film" | "series";

export interface Episode {
  season: number;
  number: number;
  title?: string;
  minutes?: number;
}

/** A film or a series as a catalogue tells it. A search leaves out the credits and the episodes. */
export interface ScreenTitle {
  kind: ScreenKind;
  ids: TitleIds;
  title?: string;
  year?: number;
  coverUrl?: string;
  /** The length of a film, or of a usual episode. */
  minutes?: number;
  episodeCount?: number;
  episodes: Episode[];
  details: TitleDetails;
}

/** Where films and series are looked up. An id is an IMDb id, "tmdb:" and a number, a Trakt number or a Trakt slug. */
export interface ScreenCatalogue {
  find(kind: ScreenKind, id: string): Promise<ScreenTitle>;
  search(kind: ScreenKind, query: string): Promise<ScreenTitle[]>;
}

export function readScreenIds(value: unknown): TitleIds {
  const { trakt, slug, imdb, tmdb } = record(value);
  return withoutEmpty({ trakt: positive(trakt), slug: oneLine(slug), imdb: oneLine(imdb), tmdb: positive(tmdb) });
}

/** The id under which a catalogue finds the title again. */
export function screenId({ trakt, imdb, tmdb, slug }: TitleIds): string | undefined {
  if (trakt) return String(trakt);
  return imdb ?? (tmdb ? `tmdb:${tmdb}` : slug);
}
