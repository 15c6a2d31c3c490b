/** The words in which cards and groups are described, the same on every face, panel and outline. */
import { authorLine, splitAuthors } from "./authors";
import type { Card, LinkSource } from "./card";
import { clamp } from "./geometry";
import { kindLabel } from "./kinds";
import { counted, dotted } from "./phrases";
import { doneUnitCount, hoursDone, hoursRemaining, isCardDone, progressOf } from "./progress";
import type { Group, Scene } from "./scene";
import { shortTime } from "./time";
import { commonUnitLabel, positionLabel, unitCountLabel, unitsDoneLabel } from "./unit-labels";

export const UNTITLED_GROUP = "Untitled group";

export const seriesStatusLabels: ReadonlyMap<string, string> = new Map([
  ["returning", "Returning series"],
  ["in production", "In production"],
  ["ended", "Ended"],
  ["canceled", "Cancelled"],
]);

export interface CardStatus {
  status: string;
  /** The first unit that is not done. */
  next?: { title: string; hours: number };
  /** Only between begun and done. */
  percent?: string;
}

export interface GroupTotals {
  hours: number;
  doneHours: number;
  cardCount: number;
}

export interface GroupSummary {
  lead: string;
  /** Absent until the group has been begun. */
  percent?: number;
}

const linkOf = ({ source }: Card): LinkSource | undefined => (source.kind === "link" ? source : undefined);
const authorOf = ({ source }: Card) => (source.kind === "link" || source.kind === "book" ? source.author : undefined);

function missingTime({ estimate }: Card): string | undefined {
  if (estimate.kind === "pending") return "Estimating time…";
  return estimate.kind === "failed" ? "Time unknown" : undefined;
}

export function hoursText(card: Card): string {
  return missingTime(card) ?? shortTime(card.hours);
}

/** "Book · Jane Doe", "Film (estimating time…)" */
export function kindLine(card: Card): string {
  const line = dotted([kindLabel(card), bylineCredit(card)]);
  const missing = missingTime(card);
  return missing ? `${line} (${missing.toLowerCase()})` : line;
}

/** A film's or series' year; else the author, the site or the file's name. */
export function creditOf(card: Card): string | undefined {
  const link = linkOf(card);
  if (card.type === "film" || card.type === "series") return link?.year ? String(link.year) : undefined;
  return card.source.kind === "file" ? card.source.originalName : authorOf(card) || link?.domain;
}

/** The credit, with a long list of authors shortened. */
export function bylineCredit(card: Card): string | undefined {
  const credit = creditOf(card);
  return credit && credit === authorOf(card) ? authorLine(credit) : credit;
}

/** "Jane Doe · 12 chapters · 30m each" */
export function bylineText(card: Card): string {
  const units = card.units ?? [];
  const label = commonUnitLabel(units);
  const phrase =
    label !== undefined && units[0] && `${unitCountLabel(label, units.length)} · ${shortTime(units[0].hours)} each`;
  return dotted([bylineCredit(card), phrase]);
}

export function cardStatus(card: Card): CardStatus {
  const share = progressOf(card);
  const units = card.units ?? [];
  const open = units.find((unit) => !unit.done);
  const next = open && { next: { title: open.title, hours: open.hours } };
  if (isCardDone(card)) return { status: "Done", ...next };
  if (share === 0) return { status: "Not started", ...next };
  const status = dotted([
    units.length > 0 && `${doneUnitCount(units)} of ${units.length} done`,
    `${shortTime(hoursRemaining(card))} left`,
  ]);
  return { status, ...next, percent: `${Math.round(100 * share)}%` };
}

export function progressText(card: Card): string | undefined {
  if (card.units?.length) return unitsDoneLabel(card.units, doneUnitCount(card.units));
  return progressOf(card) > 0 ? positionLabel(card) : undefined;
}

export function bookYear(card: Card): number | undefined {
  return card.type === "book" ? linkOf(card)?.year : undefined;
}

export function seriesStatus(card: Card): string | undefined {
  const details = linkOf(card)?.details;
  return details?.kind === "series" && details.status ? seriesStatusLabels.get(details.status) : undefined;
}

export function synopsisOf(card: Card): string | undefined {
  return linkOf(card)?.details?.synopsis;
}

export function originalTitleOf(card: Card): string | undefined {
  const details = linkOf(card)?.details;
  return details?.kind === "book" ? undefined : details?.originalTitle;
}

/** "A, B and C" */
export function joinNames(names: readonly string[]): string {
  return names.length < 2 ? names.join("") : `${names.slice(0, -1).join(", ")} and ${names.at(-1)}`;
}

export function creditLines(card: Card): string[] {
  const link = linkOf(card);
  if (!link) return [];
  const { details } = link;
  // Details are stored unchecked.
  const listed = (names?: string[]) => (Array.isArray(names) ? names : []);
  const credited = (lead: string, names?: string[]) =>
    listed(names).length > 0 && `${lead} ${joinNames(listed(names))}`;
  const authors = card.type === "book" ? splitAuthors(link.author ?? "") : [];
  const onScreen = details?.kind === "film" || details?.kind === "series";
  return [
    authors.length > 2 && credited("By", authors),
    details?.kind === "film" && credited("Directed by", details.directors),
    details?.kind === "series" && dotted([details.network, credited("Created by", details.creators)]),
    onScreen && credited("Starring", details.cast),
    onScreen && dotted(listed(details.genres)),
  ].flatMap((line) => line || []);
}

export function cardCountText(count: number): string {
  return counted(count, "card");
}

/** Something begun never reads 0, and something unfinished never 100. */
export function completePercent(doneHours: number, hours: number): number {
  if (hours <= 0 || doneHours <= 0) return 0;
  return doneHours >= hours ? 100 : clamp(Math.round((100 * doneHours) / hours), 1, 99);
}

export function completeText(percent: number): string {
  return `${percent}% complete`;
}

export function groupTotals(scene: Pick<Scene, "cards">, group: Group): GroupTotals {
  const totals = { hours: 0, doneHours: 0, cardCount: 0 };
  for (const id of group.cardIds) {
    const card = scene.cards.get(id);
    if (!card) continue;
    totals.hours += card.hours;
    totals.doneHours += hoursDone(card);
    totals.cardCount++;
  }
  return totals;
}

export function groupSummary({ hours, doneHours, cardCount }: GroupTotals): GroupSummary {
  const lead = dotted([cardCountText(cardCount), shortTime(hours)]);
  const percent = completePercent(doneHours, hours);
  return percent > 0 ? { lead, percent } : { lead };
}
