import type { Card } from "../model/card";
import { cardCountText, cardStatus, hoursText, kindLine } from "../model/card-texts";
import { hoursRemaining } from "../model/progress";
import type { ProgressEvent } from "../model/progress-event";
import { type Scene, sceneCards } from "../model/scene";
import { shortTime } from "../model/time";
import { finishDate, pace } from "../store/pace";
import { inFinishPhrase, paceText } from "../store/pace-phrases";

export interface OutlineInput {
  title: string;
  scene: Scene;
  events: readonly ProgressEvent[];
  now: Date;
}

const oneLine = (text: string) => text.replace(/\s+/g, " ").trim();
const titleOf = (card: Card) => oneLine(card.title) || "Untitled";
const timeText = (hours: number) => (hours > 0 ? shortTime(hours) : "0h");
const hoursLeft = (cards: readonly Card[]) => cards.reduce((sum, card) => sum + hoursRemaining(card), 0);

function totalsText(cards: readonly Card[]): string {
  const hours = cards.reduce((sum, card) => sum + card.hours, 0);
  return `${cardCountText(cards.length)} · ${timeText(hours)} in all · ${timeText(hoursLeft(cards))} left`;
}

function cardLine(card: Card): string {
  const { status, next } = cardStatus(card);
  const measured = card.estimate.kind === "manual" || card.estimate.kind === "derived";
  const facts = [
    kindLine(card),
    measured && hoursText(card),
    status,
    next && `next: ${next.title}`,
    card.source.kind === "link" && card.source.url,
  ];
  return `- ${titleOf(card)} (${oneLine(facts.filter(Boolean).join(" · "))})`;
}

function paceLine({ scene, events, now }: OutlineInput, cards: readonly Card[]): string {
  const measured = pace(events, (cardId) => scene.cards.get(cardId)?.createdAt, now);
  if (!measured) return "Pace: not known yet; it takes two weeks of logged progress.";
  const finish = finishDate(hoursLeft(cards), measured, now);
  if (!finish) return "Pace: no progress in the last few weeks.";
  return `Pace: ${paceText(measured)}. Estimated finish ${inFinishPhrase(finish, now)}.`;
}

function orderLines({ cards, ink }: Scene): string[] {
  return ink.arrows.flatMap((arrow) => {
    const [from, to] = [arrow.from, arrow.to].map((end) => (end.kind === "card" ? cards.get(end.cardId) : undefined));
    return from && to ? [`- ${titleOf(from)} → ${titleOf(to)}`] : [];
  });
}

/** The canvas as a Markdown text that an AI application can reason about. */
export function canvasOutline(input: OutlineInput): string {
  const { scene } = input;
  const cards = sceneCards(scene);
  const cardsOf = (ids: readonly string[]) => ids.flatMap((id) => scene.cards.get(id) ?? []);
  const section = (heading: string, lines: string[]) =>
    lines.length > 0 ? [`## ${heading}\n${lines.join("\n")}`] : [];
  const groups = [...scene.groups.values()];
  const grouped = new Set(groups.flatMap(({ cardIds }) => cardIds));
  const blocks = [
    `# Canvas: ${oneLine(input.title)}`,
    cards.length > 0 ? `${totalsText(cards)}\n${paceLine(input, cards)}` : "The canvas has no cards.",
    ...section(
      "Focus",
      cardsOf(scene.now).map((card) => `- ${titleOf(card)}`),
    ),
    ...groups.flatMap(({ title, cardIds }) => {
      const members = cardsOf(cardIds);
      return section(`${oneLine(title) || "Untitled group"} (${totalsText(members)})`, members.map(cardLine));
    }),
    ...section("Not in a group", cards.filter(({ id }) => !grouped.has(id)).map(cardLine)),
    ...section("Order", orderLines(scene)),
    ...section(
      "Labels",
      scene.ink.labels.map(({ text }) => `- ${text}`),
    ),
  ];
  return `${blocks.join("\n\n")}\n`;
}
