import type { Card } from "../../../model/card";
import { creditOf } from "../../../model/card-texts";
import type { Group } from "../../../model/scene";

const WHITESPACE = /\s/;

const TITLE_PREFIX = 0;
const WORD_START = 1;
const INSIDE_TITLE = 2;
const IN_CREDIT = 3;

interface SearchTexts {
  /** As it stands, spaces around it included: a title that begins with a space does not begin with the query. */
  title: string;
  /** Trimmed too, for telling titles apart. */
  sameTitle: string;
  credit: string;
}

/** A changed card is a new record, so what is remembered here is never stale. */
const lowerCased = new WeakMap<Card, SearchTexts>();

function textsOf(card: Card): SearchTexts {
  let texts = lowerCased.get(card);
  if (!texts) {
    const title = card.title.toLowerCase();
    texts = { title, sameTitle: title.trim(), credit: creditOf(card)?.toLowerCase() ?? "" };
    lowerCased.set(card, texts);
  }
  return texts;
}

function rankOf(card: Card, query: string): number | undefined {
  const { title, credit } = textsOf(card);
  const at = title.indexOf(query);
  if (at === 0) return TITLE_PREFIX;
  if (at > 0) return WHITESPACE.test(title.charAt(at - 1)) ? WORD_START : INSIDE_TITLE;
  return credit.includes(query) ? IN_CREDIT : undefined;
}

/** The cards that match, best first. Cards that match equally well keep their order. */
export function rankSearchMatches(cards: Iterable<Card>, text: string): Card[] {
  const query = text.trim().toLowerCase();
  if (!query) return [];
  const ranks: Card[][] = [[], [], [], []];
  for (const card of cards) {
    const rank = rankOf(card, query);
    if (rank !== undefined) ranks[rank]?.push(card);
  }
  return ranks.reduce((better, worse) => better.concat(worse));
}

/** Answers, for a result whose title another result shares, the title of the group that tells it apart. */
export function sharedTitleGroups(
  results: readonly Card[],
  groups: Iterable<Group>,
): (card: Card) => string | undefined {
  const titleCounts = new Map<string, number>();
  for (const card of results) {
    const { sameTitle } = textsOf(card);
    titleCounts.set(sameTitle, (titleCounts.get(sameTitle) ?? 0) + 1);
  }
  const titled = titleCounts.size === results.length ? [] : [...groups].filter(({ title }) => title.trim());
  return (card) =>
    titleCounts.get(textsOf(card).sameTitle) === 1
      ? undefined
      : titled.find(({ cardIds }) => cardIds.includes(card.id))?.title.trim();
}
