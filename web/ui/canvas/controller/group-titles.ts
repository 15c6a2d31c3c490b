import type { Board } from "./board";
import type { Grouping } from "./grouping";
import type { Steps } from "./steps";

/** The titles that the user, or a plan, gives to groups. */
export class GroupTitles {
  constructor(
    private readonly board: Board,
    private readonly grouping: Grouping,
    private readonly steps: Steps,
  ) {}

  rename(id: string, text: string): void {
    const before = this.board.scene.groups.get(id)?.title;
    const after = text.trim();
    if (before === undefined || before === after || !this.grouping.setTitle(id, after)) return;
    const label = after ? `renaming the group to “${after}”` : "removing the group's title";
    this.steps.record({ label, changes: [], groupTitles: [{ id, before, after }] });
  }

  /** Titles the group that the cards just added have formed, as a part of the step that added them. */
  titleAdded(cardId: string, title: string): void {
    const group = this.grouping.liveGroupOf(cardId);
    const step = this.steps.history.last;
    if (!group || group.title || !step?.changes.some((change) => change.id === cardId && !change.before)) return;
    this.grouping.setTitle(group.id, title);
    step.groupTitles = [...(step.groupTitles ?? []), { id: group.id, before: "", after: title, cardId }];
    if (step.groups) step.groups = { ...step.groups, after: this.grouping.memory };
  }
}
