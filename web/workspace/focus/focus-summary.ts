import type { Card } from "../../model/card";
import { hoursRemaining, progressOf } from "../../model/progress";
import type { ProgressEvent } from "../../model/progress-event";
import type { Scene } from "../../model/scene";
import { shortTime } from "../../model/time";
import type { CardRef } from "../../store/card-refs";
import { finishDate, type Pace, pace } from "../../store/pace";
import { inFinishPhrase, paceText } from "../../store/pace-phrases";

/** A canvas read in full. */
export interface FocusCanvas extends Pick<Scene, "cards" | "groups"> {
  id: string;
  title: string;
  events: readonly ProgressEvent[];
}

/** The cards that did not fit into Focus, and the room that there was. */
export interface FocusQuestion {
  ids: readonly string[];
  room: number;
}

export interface FocusInput {
  /** The open canvas first. */
  canvases: readonly FocusCanvas[];
  openCanvasId: string;
  severalCanvases: boolean;
  order: readonly CardRef[];
  limit: number;
  asking?: FocusQuestion;
  now: Date;
}

export interface FocusRow {
  canvasId: string;
  card: Card;
  /** Hours left. */
  left: number;
  fill: number;
  /** When the card is likely to be finished; empty when that is not known. */
  when: string;
  /** The card's canvas or group, where it tells the rows apart. */
  place?: string;
}

export interface FocusModel {
  limit: number;
  rows: FocusRow[];
  hoursLeft: number;
  footLines: string[];
  /** What all rows have in common. */
  shared?: string;
  asking?: { room: number; replacing?: { id: string; title: string } };
}

/** The titled group of a card. */
function groupOf({ groups }: FocusCanvas, cardId: string): { id: string; title: string } | undefined {
  for (const { id, title, cardIds } of groups.values()) {
    if (title.trim() && cardIds.includes(cardId)) return { id, title: title.trim() };
  }
  return undefined;
}

function paceOf(canvases: readonly FocusCanvas[], now: Date, cardId?: string): Pace | undefined {
  const createdAtOf = (id: string) => canvases.find(({ cards }) => cards.has(id))?.cards.get(id)?.createdAt;
  return pace(
    canvases.flatMap(({ events }) => events),
    createdAtOf,
    now,
    cardId ? new Set([cardId]) : undefined,
  );
}

function finishText(hoursLeft: number, measured: Pace | undefined, now: Date): string | undefined {
  const finish = measured && finishDate(hoursLeft, measured, now);
  return finish && inFinishPhrase(finish, now);
}

function canvasLine(canvas: FocusCanvas, { severalCanvases, now }: FocusInput): string {
  let left = 0;
  for (const card of canvas.cards.values()) left += Math.max(0, hoursRemaining(card));
  const finish = left > 0 && finishText(left, paceOf([canvas], now), now);
  const line = `${severalCanvases ? canvas.title : "Canvas"} · ${timeLeftText(left)} left`;
  return finish ? `${line} · Estimated finish ${finish}` : line;
}

function paceLine(overall: Pace | undefined): string {
  if (!overall) return "Log progress over 2 weeks to see finish estimates.";
  if (overall.hoursPerWeek > 0) return `Your pace: ${paceText(overall)}`;
  return "No progress logged in the last few weeks. Finish estimates are unavailable.";
}

function question({ ids, room }: FocusQuestion, open: FocusCanvas | undefined): FocusModel["asking"] {
  const [id] = ids;
  if (id === undefined || ids.length > 1 || room > 0) return { room };
  return { room, replacing: { id, title: open?.cards.get(id)?.title.trim() ?? "" } };
}

/** The short time, except that nothing left does not read as five minutes. */
export function timeLeftText(hours: number): string {
  return hours > 0 ? shortTime(hours) : "0h";
}

/** Turns the Focus lists of all canvases into what the Focus page shows. */
export function FocusSummary(input: FocusInput): FocusModel {
  const { canvases, now } = input;
  const open = canvases.find(({ id }) => id === input.openCanvasId);
  const found = input.order.flatMap(({ canvasId, cardId }) => {
    const canvas = canvases.find(({ id }) => id === canvasId);
    const card = canvas?.cards.get(cardId);
    return canvas && card ? [{ canvas, card, group: groupOf(canvas, cardId) }] : [];
  });
  const [first] = found;
  const spansCanvases = found.some(({ canvas }) => canvas !== first?.canvas);
  const commonGroup = found.every(({ group }) => group?.id === first?.group?.id) ? first?.group?.title : undefined;
  const shared = spansCanvases ? [] : [input.severalCanvases && first?.canvas.title, commonGroup].filter(Boolean);

  const rows = found.map(({ canvas, card, group }): FocusRow => {
    const left = Math.max(0, hoursRemaining(card));
    const ownPace = paceOf([canvas], now, card.id);
    const when = ownPace ? (finishText(left, ownPace, now) ?? "no recent progress") : "";
    const place = spansCanvases ? canvas.title : commonGroup ? undefined : group?.title;
    return { canvasId: canvas.id, card, left, fill: progressOf(card), when, place };
  });
  const hoursLeft = rows.reduce((sum, { left }) => sum + left, 0);
  const overall = paceOf(canvases, now);
  const finish = rows.length > 0 && finishText(hoursLeft, overall, now);
  return {
    limit: input.limit,
    rows,
    hoursLeft,
    footLines: [finish && `Estimated finish ${finish}`, open && canvasLine(open, input), paceLine(overall)].flatMap(
      (line) => line || [],
    ),
    shared: shared.join(" · ") || undefined,
    asking: input.asking && question(input.asking, open),
  };
}
