import type { GroupMemory } from "../../../model/grouping";
import type { HistoryEntry } from "../../../store/history";
import { History, purgeableAttachments, purgeableCards } from "../../../store/history";
import type { Board } from "./board";
import type { CanvasEvents } from "./canvas-events";

export type Step = Omit<HistoryEntry, "at">;

/** Records undo steps, and reports what can no longer come back when steps leave the history. */
export class Steps {
  history = new History();
  private recording = true;
  /** The step that a change of groups is put down to, as long as it is the last one. */
  private groupsStep: HistoryEntry | undefined;

  constructor(
    private readonly board: Board,
    private readonly events: Pick<CanvasEvents, "cardPurge" | "attachmentPurge">,
  ) {}

  record(step: Step): void {
    if (!this.recording) return;
    const dropped = this.history.push({ ...step, at: performance.now() });
    if (!step.groupTitles) this.groupsStep = this.history.last;
    this.purge(dropped);
  }

  attachGroups(before: GroupMemory, after: GroupMemory): void {
    const step = this.groupsStep;
    if (this.recording && step && step === this.history.last)
      step.groups = { before: step.groups?.before ?? before, after };
  }

  detachGroups(): void {
    this.groupsStep = undefined;
  }

  /** The last step, when it did nothing but add this card. */
  soleAddition(cardId: string): HistoryEntry | undefined {
    const { last } = this.history;
    const [change, another] = last?.changes ?? [];
    return change?.id === cardId && !change.before && !another ? last : undefined;
  }

  unrecorded<Result>(change: () => Result): Result {
    this.recording = false;
    try {
      return change();
    } finally {
      this.recording = true;
    }
  }

  private purge(dropped: HistoryEntry[]): void {
    if (dropped.length === 0) return;
    for (const id of purgeableCards(dropped, this.history, (cardId) => this.board.has(cardId))) {
      this.events.cardPurge.emit(id);
    }
    const paths = purgeableAttachments(dropped, this.history, (cardId) => this.board.get(cardId));
    if (paths.length > 0) this.events.attachmentPurge.emit(paths);
  }
}
