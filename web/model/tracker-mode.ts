import type { Card } from "./card";
import { mediaPath } from "./card-open";

/** How progress is recorded: by ticking units, on a slider, or with one done box. */
export type TrackerMode = "units" | "position" | "done";

/** A media card's tracker follows from its file; the user cannot choose another. */
export function isMediaCard(card: Card): boolean {
  return card.type === "video" || card.type === "audio" || card.type === "podcast" || mediaPath(card) !== undefined;
}

export function trackerMode(card: Card): TrackerMode {
  if (card.units?.length) return "units";
  if (isMediaCard(card)) return mediaPath(card) ? "position" : "done";
  if (card.tracker === "position" || card.tracker === "done") return card.tracker;
  return card.type === "book" ? "position" : "done";
}
