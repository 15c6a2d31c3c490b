/** Keeping YouTube cards current: videos are renamed and playlists grow after a card was made. */

import type { Card } from "../../model/card";
import { applyResolution } from "../../model/estimates";
import { classifyLink } from "../../model/links";
import { mergeDoneUnits } from "../../model/progress";
import type { Rates } from "../../model/rates";
import type { ResolutionResult } from "../../model/resolution";
import { mergeFacts } from "../../model/source-cards";

const RECHECK_AFTER_MS = 21 * 86_400_000;

export interface YouTubeRecheck {
  kind: "video" | "playlist";
  id: string;
}

export function youTubeRecheck(card: Card, now: Date): YouTubeRecheck | undefined {
  const { source } = card;
  if (source.kind !== "link" || card.estimate.kind === "pending") return undefined;
  if (source.lookedUp && now.getTime() - Date.parse(source.lookedUp.at) < RECHECK_AFTER_MS) return undefined;
  const { playlistId, youtubeId } = classifyLink(source.url);
  if (playlistId) return { kind: "playlist", id: playlistId };
  return youtubeId ? { kind: "video", id: youtubeId } : undefined;
}

/** Keeps what the user made their own: a title they changed, hours they set, the videos they ticked off. */
export function applyYouTubeAnswer(card: Card, answer: ResolutionResult, rates: Rates, now: Date): Card {
  if (card.source.kind !== "link") return card;
  const followsTitle = card.estimate.kind === "failed" || card.title === card.source.lookedUp?.title;
  const title = (followsTitle && answer.title?.trim()) || card.title;
  const source = mergeFacts(card.source, { lookedUpAt: now.toISOString(), ...answer });
  const sized = card.estimate.kind === "manual" ? card : remeasured(card, answer, rates, now);
  const changed = title !== card.title || sized.hours !== card.hours || sized.estimate.kind !== card.estimate.kind;
  return { ...sized, title, source, updatedAt: changed ? now.toISOString() : card.updatedAt };
}

function remeasured(card: Card, answer: ResolutionResult, rates: Rates, now: Date): Card {
  const next = applyResolution(card, answer, rates, now);
  if (!answer.units?.length || !next.units) return next;
  const units = next.units.map((unit) => ({ ...unit, done: false }));
  return mergeDoneUnits({ ...next, units: card.units, progress: card.progress }, units);
}

/** Records a lookup that found nothing, so that it is not repeated at every opening of the canvas. */
export function markLookedUp(card: Card, now: Date): Card {
  const { source } = card;
  if (source.kind !== "link") return card;
  const lookedUp = { at: now.toISOString(), title: source.lookedUp?.title ?? card.title };
  return { ...card, source: { ...source, lookedUp } };
}
