import type { CardType } from "../../model/card";
import { type KindGlyph, KindVocabulary, kindGlyph, kindLabel } from "../../model/kinds";
import { SHARE_SLACK, unitsHours } from "../../model/progress";
import { clockTime, shortTime } from "../../model/time";
import { pageCount, unitsOfLabel } from "../../model/unit-labels";
import type { AddedKind, ProgressLine } from "./report-lines";

export const UNTITLED_CARD = "Untitled card";

export function displayTitle({ title, card }: Pick<ProgressLine, "title" | "card">): string {
  return title.trim() || (card ? UNTITLED_CARD : "Deleted card");
}

export function lineKind({ card, type }: Pick<ProgressLine, "card" | "type">): string | undefined {
  if (card) return kindLabel(card);
  return type && KindVocabulary[type].singular;
}

export function lineGlyph({ card, type }: Pick<ProgressLine, "card" | "type">): KindGlyph | undefined {
  if (card) return kindGlyph(card);
  return type && KindVocabulary[type].glyph;
}

/** The hours of a period, or what stands for none. */
export function hoursText(hours: number): string {
  return hours > 0 ? shortTime(hours) : "No progress counted";
}

export function kindCount({ type, count }: Pick<AddedKind, "type" | "count">): string {
  const { singular, plural } = KindVocabulary[type as CardType];
  return `${count} ${(count === 1 ? singular : plural).toLowerCase()}`;
}

export function placeText({ canvasTitle, group }: Pick<ProgressLine, "canvasTitle" | "group">): string {
  return group ? `${canvasTitle} › ${group}` : canvasTitle;
}

/** Units count as done exactly as a share marks them done. */
function unitsDoneAt(units: readonly { hours: number }[], share: number): number {
  const total = unitsHours(units);
  let hoursSoFar = 0;
  let done = 0;
  for (const unit of units) {
    hoursSoFar += unit.hours;
    if (total > 0 && hoursSoFar / total <= share + SHARE_SLACK) done++;
  }
  return done;
}

/** What the progress of a line was, in the card's own measure where it has one. */
export function progressDetail({ card, fromFill, toFill }: ProgressLine): string {
  const percent = `${Math.round(fromFill * 100)}% → ${Math.round(toFill * 100)}%`;
  if (!card) return percent;
  const units = card.units ?? [];
  const unitsDone = unitsDoneAt(units, toFill) - unitsDoneAt(units, fromFill);
  if (units.length > 0 && unitsDone > 0) return unitsOfLabel(units, unitsDone);
  const pages = pageCount(card);
  if (pages) return `p. ${Math.round(fromFill * pages)} → p. ${Math.round(toFill * pages)}`;
  const basis = card.estimate.kind === "derived" ? card.estimate.basis : undefined;
  if (basis?.measure === "duration")
    return `${clockTime(fromFill * basis.seconds)} → ${clockTime(toFill * basis.seconds)}`;
  if (basis?.measure === "words") {
    const words = Math.round(((toFill - fromFill) * basis.count) / 100) * 100;
    if (words > 0) return `${words.toLocaleString("en-US")} words`;
  }
  return percent;
}
