import { cardsIntersecting } from "../../../model/camera";
import { inflateRect, unionBounds } from "../../../model/geometry";
import { MAX_JOIN_DISTANCE } from "../../../model/group-outline";
import type { GroupingOptions, GroupMemory } from "../../../model/grouping";
import { clusterCards } from "../../../model/grouping";
import type { Group } from "../../../model/scene";
import type { Board } from "./board";

/** A little more than cards can be apart and still join, because rectangles that only touch do not intersect. */
const REACH = MAX_JOIN_DISTANCE + 0.01;

const membersByMemory = new WeakMap<GroupMemory, Map<string, Group[]>>();

/** The groups that name a card, its live one first. */
export function groupsNaming(memory: GroupMemory, cardId: string): readonly Group[] {
  let members = membersByMemory.get(memory);
  if (!members) {
    members = new Map();
    for (const group of [...memory.live, ...memory.dormant]) {
      for (const id of group.cardIds) members.set(id, [...(members.get(id) ?? []), group]);
    }
    membersByMemory.set(memory, members);
  }
  return members.get(cardId) ?? [];
}

function idsNear(board: Board, ids: Iterable<string>): string[] {
  const bounds = unionBounds(board.pick(ids).map(({ rect }) => rect));
  return bounds ? cardsIntersecting(board.cards, inflateRect(bounds, REACH)).map(({ id }) => id) : [];
}

/**
 * Gives the groups that clustering the whole canvas against `memory` would give, but looks only at the `disturbed`
 * cards, their neighbours and every group that one of those is in. All other groups must be settled; they are passed on
 * as the same records.
 */
export function clusterAround(
  board: Board,
  disturbed: ReadonlySet<string>,
  memory: GroupMemory,
  options: GroupingOptions,
): GroupMemory {
  const ids = new Set([...disturbed, ...idsNear(board, disturbed)]);
  const involved = new Set<Group>();
  // A set's iterator also visits what is added on the way.
  for (const id of ids) {
    for (const group of groupsNaming(memory, id)) {
      if (involved.has(group)) continue;
      involved.add(group);
      for (const member of group.cardIds) ids.add(member);
    }
  }
  const inside = (groups: readonly Group[]) => groups.filter((group) => involved.has(group));
  const outside = (groups: readonly Group[]) => groups.filter((group) => !involved.has(group));
  const local = { live: inside(memory.live), dormant: inside(memory.dormant) };
  const { live, dormant } = clusterCards(board.pickInPaintOrder(ids), local, options);
  return {
    live: [...outside(memory.live), ...live].sort((a, b) => b.cardIds.length - a.cardIds.length),
    dormant: [...outside(memory.dormant), ...dormant],
  };
}
