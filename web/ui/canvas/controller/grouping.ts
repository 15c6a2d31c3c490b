import type { GroupingOptions, GroupMemory } from "../../../model/grouping";
import { clusterCards, memoryChanges, sameGroup } from "../../../model/grouping";
import { newId } from "../../../model/ids";
import type { Group } from "../../../model/scene";
import type { Board } from "./board";
import type { CanvasEvents } from "./canvas-events";
import type { Highlights } from "./highlights";
import { clusterAround, groupsNaming } from "./local-clustering";
import type { Steps } from "./steps";

interface Move {
  ids: ReadonlySet<string>;
  /** The ids given to groups that formed during the move, so that such a group keeps one id until the drop. */
  freshIds: string[];
}

/** Keeps the groups in step with where the cards are. */
export class Grouping {
  /** The groups as last reported. During a move the scene shows others. */
  memory: GroupMemory = { live: [], dormant: [] };
  private move: Move | undefined;
  private awaitingStoredGroups = false;

  constructor(
    private readonly board: Board,
    private readonly steps: Pick<Steps, "attachGroups">,
    private readonly highlights: Highlights,
    private readonly changes: CanvasEvents["groupsChange"],
  ) {}

  get movingIds(): ReadonlySet<string> | undefined {
    return this.move?.ids;
  }

  reset(memory: GroupMemory): void {
    this.memory = memory;
    this.move = undefined;
    this.awaitingStoredGroups = false;
    this.show(memory.live);
  }

  /** While a canvas is being read, an edit must not make new groups in the place of stored ones that are yet to come. */
  awaitStoredGroups(): void {
    this.awaitingStoredGroups = true;
  }

  liveGroupOf(cardId: string): Group | undefined {
    const [group] = groupsNaming(this.memory, cardId);
    return group && this.board.scene.groups.has(group.id) ? group : undefined;
  }

  /** The group to show as dragged: a dragged group may have been taken over by another on its way. */
  successorOf(groupId: string): string {
    const { groups } = this.board.scene;
    const [first] = this.move?.ids ?? [];
    if (first === undefined || groups.has(groupId)) return groupId;
    return [...groups.values()].find((group) => group.cardIds.includes(first))?.id ?? groupId;
  }

  /** Clusters the whole canvas. */
  regroup(): void {
    this.awaitingStoredGroups = false;
    this.apply(clusterCards([...this.board.cards], this.memory, this.options()));
  }

  /** Clusters around the cards that changed place. */
  refresh(): void {
    if (this.awaitingStoredGroups || this.board.disturbed.size === 0) return;
    this.apply(clusterAround(this.board, this.board.disturbed, this.memory, this.options()));
  }

  /** Clusters against the groups of an undo step, so that they come back with their ids and titles. */
  restore(target: GroupMemory): void {
    const disturbed = new Set(this.board.disturbed);
    for (const kind of ["live", "dormant"] as const) {
      const differing = [
        ...missingFrom(target[kind], this.memory[kind]),
        ...missingFrom(this.memory[kind], target[kind]),
      ];
      for (const id of differing.flatMap((group) => group.cardIds)) disturbed.add(id);
    }
    if (!this.awaitingStoredGroups) this.settle(clusterAround(this.board, disturbed, target, this.options()));
  }

  beginMove(ids: Iterable<string>): void {
    this.endMove();
    this.move = { ids: new Set(ids), freshIds: [] };
  }

  endMove(): void {
    if (!this.move) return;
    const options = this.options();
    this.move = undefined;
    if (!this.awaitingStoredGroups) this.settle(clusterAround(this.board, this.board.disturbed, this.memory, options));
  }

  abandonMove(): void {
    this.move = undefined;
  }

  /** Titles a live or dormant group; false when there is none of that id. */
  setTitle(groupId: string, title: string): boolean {
    const { live, dormant } = this.memory;
    const group = [...live, ...dormant].find(({ id }) => id === groupId);
    if (!group) return false;
    const titled = { ...group, title };
    const swap = (groups: readonly Group[]) => groups.map((other) => (other === group ? titled : other));
    this.memory = { live: swap(live), dormant: swap(dormant) };
    if (dormant.includes(group)) for (const id of group.cardIds) this.board.disturbed.add(id);
    this.show(this.memory.live);
    this.changes.emit([titled], []);
    return true;
  }

  private options(): GroupingOptions {
    if (!this.move) return {};
    const { ids, freshIds } = this.move;
    let used = 0;
    const nextId = () => {
      const id = freshIds[used] ?? newId();
      freshIds[used++] = id;
      return id;
    };
    return { newId: nextId, moved: ids };
  }

  private apply(result: GroupMemory): void {
    if (this.move) this.show(result.live);
    else this.settle(result);
  }

  private settle(result: GroupMemory): void {
    const before = this.memory;
    const after = { ...result, live: this.show(result.live) };
    this.board.disturbed.clear();
    const { changed, removed, liveChanged } = memoryChanges(before, after);
    if (!liveChanged) return;
    this.memory = after;
    this.steps.attachGroups(before, after);
    this.changes.emit(changed, removed);
  }

  /** Answers the groups as shown: one that did not change keeps its record, on which the painter's caches rest. */
  private show(live: readonly Group[]): Group[] {
    const shown = this.board.scene.groups;
    const groups = live.map((group) => {
      const known = shown.get(group.id);
      return known && (known === group || sameGroup(known, group)) ? known : group;
    });
    if (groups.length === shown.size && groups.every((group) => shown.get(group.id) === group)) return groups;
    this.board.showGroups(groups);
    const { hoverGroupId } = this.highlights.state;
    if (hoverGroupId !== null && !this.board.scene.groups.has(hoverGroupId)) this.highlights.set("hoverGroupId", null);
    return groups;
  }
}

function missingFrom(groups: readonly Group[], others: readonly Group[]): Group[] {
  const known = new Map(groups.map((group) => [group.id, group]));
  return others.filter((other) => {
    const group = known.get(other.id);
    return !group || (group !== other && !sameGroup(group, other));
  });
}
