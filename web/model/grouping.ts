/** Finds the cards that stand together, and which remembered group each such cluster continues. */
import { type Rect, rectGap } from "./geometry";
import { groupMargin } from "./group-outline";
import { newId as newGroupId } from "./ids";
import type { Group } from "./scene";
import { SpatialGrid } from "./spatial-grid";

const CELL_SIZE_WORLD = 2;

export interface GroupMemory {
  live: Group[];
  /** Titled groups whose cards have drifted apart. They come back when two of them meet again. */
  dormant: Group[];
}

export interface GroupingOptions {
  cellSize?: number;
  newId?: () => string;
  /** The cards that the gesture in progress is moving. */
  moved?: ReadonlySet<string>;
}

export interface GroupChanges {
  changed: Group[];
  removed: string[];
}

interface Placed {
  id: string;
  rect: Rect;
}

/** A card in the union-find forest. A root has no parent, and collects its cluster's ids. */
interface Member extends Placed {
  margin: number;
  parent: Member | undefined;
  cluster: string[] | undefined;
}

/** A remembered group's claim to a cluster with which it shares cards. */
interface Candidate {
  component: number;
  group: Group;
  /** The group is live and titled, and all its cards are in the cluster. */
  titledWhole: boolean;
  /** One of the shared cards stood still. */
  receiving: boolean;
  /** The Jaccard share of the two sets of cards. */
  share: number;
}

function rootOf(member: Member): Member {
  let node = member;
  while (node.parent) {
    node.parent = node.parent.parent ?? node.parent;
    node = node.parent;
  }
  return node;
}

/** Every card's cluster, single cards too, in the painting order of their first cards. */
function connectedCards(cards: readonly Placed[], cellSize: number): string[][] {
  const members = cards.map(
    ({ id, rect }): Member => ({ id, rect, margin: groupMargin(rect), parent: undefined, cluster: undefined }),
  );
  const widestMargin = members.reduce((widest, { margin }) => Math.max(widest, margin), 0);

  // Each card is entered after its own search, so every pair is met once.
  const grid = new SpatialGrid<Member>(cellSize);
  for (const member of members) {
    for (const other of grid.near(member.rect, member.margin + widestMargin)) {
      if (rectGap(member.rect, other.rect) > member.margin + other.margin) continue;
      const root = rootOf(member);
      const otherRoot = rootOf(other);
      if (root !== otherRoot) root.parent = otherRoot;
    }
    grid.insert(member);
  }

  const clusters: string[][] = [];
  for (const member of members) {
    const root = rootOf(member);
    if (!root.cluster) {
      root.cluster = [];
      clusters.push(root.cluster);
    }
    root.cluster.push(member.id);
  }
  return clusters;
}

/** `cards` are in painting order. The live groups come largest first. */
export function clusterCards(
  cards: readonly Placed[],
  memory: GroupMemory,
  options: GroupingOptions = {},
): GroupMemory {
  const { cellSize = CELL_SIZE_WORLD, newId = newGroupId, moved = new Set() } = options;
  const connected = connectedCards(cards, cellSize);
  const clusters = connected.filter((ids) => ids.length > 1).sort((a, b) => b.length - a.length);
  const alone = new Set(connected.filter((ids) => ids.length === 1).flat());
  return matchGroups(clusters, memory, alone, moved, newId);
}

function byClaim(a: Candidate, b: Candidate): number {
  return (
    Number(b.titledWhole) - Number(a.titledWhole) ||
    Number(b.receiving) - Number(a.receiving) ||
    b.share - a.share ||
    a.component - b.component ||
    (a.group.id < b.group.id ? -1 : Number(a.group.id > b.group.id))
  );
}

/**
 * Finds the cluster of each group that still equals one, and of each card of the other groups. Nearly all groups are
 * intact after a move, and an index of all their cards would cost more than the rest of grouping.
 */
function locate(groups: readonly Group[], clusters: readonly (readonly string[])[]) {
  const byFirstCard = new Map(clusters.map((ids, component) => [ids[0], { ids, component }]));
  const intact = new Map<Group, number>();
  const sought = new Set<string>();
  for (const group of groups) {
    const cluster = byFirstCard.get(group.cardIds[0]);
    if (cluster && sameIds(cluster.ids, group.cardIds)) intact.set(group, cluster.component);
    else for (const id of group.cardIds) sought.add(id);
  }
  const componentOf = new Map<string, number>();
  for (const [component, ids] of clusters.entries()) {
    for (const id of ids) if (sought.has(id)) componentOf.set(id, component);
  }
  return { intact, componentOf };
}

/** Gives each cluster the group with the best claim to it. The clusters' own cards need not be listed in `present`. */
export function matchGroups(
  clusters: readonly (readonly string[])[],
  memory: GroupMemory,
  present: ReadonlySet<string>,
  moved: ReadonlySet<string>,
  newId: () => string,
): GroupMemory {
  const remembered = [...memory.live, ...memory.dormant];
  const { intact, componentOf } = locate(remembered, clusters);

  const candidatesOf = (group: Group, isLive: boolean): Candidate[] => {
    const isLiveAndTitled = isLive && group.title !== "";
    const own = intact.get(group);
    if (own !== undefined) {
      const receiving = group.cardIds.some((id) => !moved.has(id));
      return [{ component: own, group, titledWhole: isLiveAndTitled, receiving, share: 1 }];
    }
    const overlaps = new Map<number, { shared: number; receiving: boolean }>();
    let presentCount = 0;
    for (const id of group.cardIds) {
      const component = componentOf.get(id);
      if (component !== undefined || present.has(id)) presentCount++;
      if (component === undefined) continue;
      let overlap = overlaps.get(component);
      if (!overlap) {
        overlap = { shared: 0, receiving: false };
        overlaps.set(component, overlap);
      }
      overlap.shared++;
      overlap.receiving ||= !moved.has(id);
    }
    return [...overlaps].map(([component, { shared, receiving }]) => ({
      component,
      group,
      titledWhole: isLiveAndTitled && shared === presentCount,
      receiving,
      share: shared / ((clusters[component]?.length ?? 0) + presentCount - shared),
    }));
  };

  const candidates = remembered.flatMap((group, index) => candidatesOf(group, index < memory.live.length));
  const heirs = new Map<number, Group>();
  const continued = new Set<string>();
  for (const { component, group } of candidates.sort(byClaim)) {
    if (heirs.has(component) || continued.has(group.id)) continue;
    heirs.set(component, group);
    continued.add(group.id);
  }

  const live = clusters.map((ids, component): Group => {
    const group = heirs.get(component);
    if (!group) return { id: newId(), title: "", cardIds: [...ids] };
    if (intact.has(group)) return { ...group };
    const own = group.cardIds.filter((id) => componentOf.get(id) === component);
    return { ...group, cardIds: [...new Set([...own, ...ids])] };
  });
  const isOnCanvas = (id: string) => componentOf.has(id) || present.has(id);
  const dormant = remembered.filter(
    (group) => !continued.has(group.id) && group.title !== "" && (intact.has(group) || group.cardIds.some(isOnCanvas)),
  );
  return { live, dormant };
}

function sameIds(a: readonly string[], b: readonly string[]): boolean {
  return a === b || (a.length === b.length && a.every((id, index) => id === b[index]));
}

export function sameGroup(a: Group, b: Group): boolean {
  return a.title === b.title && sameIds(a.cardIds, b.cardIds);
}

/** `changed` holds the groups of `after` that are new or differ. */
export function groupChanges(before: Iterable<Group>, after: Iterable<Group>): GroupChanges {
  const unmatched = new Map<string, Group>();
  for (const group of before) unmatched.set(group.id, group);
  const changed: Group[] = [];
  for (const group of after) {
    const earlier = unmatched.get(group.id);
    if (!earlier || !sameGroup(earlier, group)) changed.push(group);
    unmatched.delete(group.id);
  }
  return { changed, removed: [...unmatched.keys()] };
}

/** A group that only falls dormant or wakes changes no file, but does set `liveChanged`. */
export function memoryChanges(before: GroupMemory, after: GroupMemory): GroupChanges & { liveChanged: boolean } {
  const { changed, removed } = groupChanges([...before.live, ...before.dormant], [...after.live, ...after.dormant]);
  const wasLive = new Set(before.live.map((group) => group.id));
  const sameLive = before.live.length === after.live.length && after.live.every((group) => wasLive.has(group.id));
  return { changed, removed, liveChanged: changed.length > 0 || removed.length > 0 || !sameLive };
}
