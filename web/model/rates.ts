import type { EstimateBasis, LinkType } from "./card";
import { isRecord } from "./checks";

/** How fast the user reads and plays: what turns a measure into hours. */
export interface Rates {
  wordsPerMinute: number;
  minutesPerPage: number;
  playbackSpeed: number;
}

export const defaultRates: Rates = { wordsPerMinute: 238, minutesPerPage: 2.5, playbackSpeed: 1 };

/** The hours of a plan's items until they are measured. */
export const typicalHours: Record<LinkType, number> = {
  book: 8,
  film: 2,
  series: 12,
  playlist: 6,
  podcast: 6,
  video: 0.5,
  article: 0.25,
  unknown: 0.25,
};

export function isRates(value: unknown): value is Rates {
  return isRecord(value) && Object.keys(defaultRates).every((member) => typeof value[member] === "number");
}

/** Without the five-minute floor, which holds for cards but not for their units. */
export function hoursFromBasis(basis: EstimateBasis, rates: Rates): number {
  switch (basis.measure) {
    case "words":
      return basis.count / rates.wordsPerMinute / 60;
    case "pages":
      return (basis.count * rates.minutesPerPage) / 60;
    case "duration":
      return basis.seconds / rates.playbackSpeed / 3600;
  }
}
