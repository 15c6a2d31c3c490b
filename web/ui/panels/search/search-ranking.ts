import type { Card } from "../../../model/card";
import { creditOf } from "../../../model/card-texts";
import type { Group } from "../../../model/scene";

const TITLE_PREFIX = 0;
const WORD_START = 1;
const INSIDE_TITLE = 2;
const IN_CREDIT = 3;

function rankOf(card: Card, query: string): number | undefined {
  const title = card.title.toLowerCase();
  const at = title.indexOf(query);
  if (at === 0) return TITLE_PREFIX;
  if (at > 0) return /\s/.test(title.charAt(at - 1)) ? WORD_START : INSIDE_TITLE;
  return creditOf(card)?.toLowerCase().includes(query) ? IN_CREDIT : undefined;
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
  return ranks.flat();
}

/** Card id → the title of its group, for the results that only their group tells apart. */
export function sharedTitleGroups(results: readonly Card[], groups: Iterable<Group>): Map<string, string> {
  const firstWithTitle = new Map<string, string>();
  const shared = new Set<string>();
  for (const { id, title } of results) {
    const key = title.trim().toLowerCase();
    const first = firstWithTitle.get(key);
    if (first === undefined) firstWithTitle.set(key, id);
    else shared.add(first).add(id);
  }
  const titles = new Map<string, string>();
  if (shared.size === 0) return titles;
  for (const group of groups) {
    const title = group.title.trim();
    if (title) for (const id of group.cardIds) if (shared.has(id)) titles.set(id, title);
  }
  return titles;
}
