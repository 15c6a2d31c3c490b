import { focusAdd, focusMove, focusReplace } from "../../../model/focus-list";
import type { StepAction } from "../../../store/step-label";
import { stepLabel } from "../../../store/step-label";
import { markFeature } from "../../../update/usage-marks";
import type { Board } from "./board";
import type { CanvasEvents } from "./canvas-events";
import type { Steps } from "./steps";

const DEFAULT_LIMIT = 5;

/** The Focus list of the open canvas. */
export class FocusEdits {
  limit = () => DEFAULT_LIMIT;

  constructor(
    private readonly board: Board,
    private readonly steps: Steps,
    private readonly events: Pick<CanvasEvents, "nowChange" | "nowFull">,
    private readonly invalidate: () => void,
  ) {}

  get ids(): string[] {
    return this.board.scene.now;
  }

  add(ids: Iterable<string>): void {
    const present = this.board.pick(ids).map(({ id }) => id);
    const outcome = focusAdd(this.ids, present, this.limit());
    if (outcome.kind === "full") this.events.nowFull.emit(outcome.wanted, outcome.room);
    if (outcome.kind !== "added") return;
    markFeature("now");
    this.change(outcome.after, "add-to-now", outcome.after.slice(this.ids.length));
  }

  remove(ids: Iterable<string>): void {
    const leaving = [...ids].filter((id) => this.board.has(id) && this.ids.includes(id));
    const staying = this.ids.filter((id) => !leaving.includes(id));
    this.change(staying, "remove-from-now", leaving);
  }

  swap(oldId: string, newId: string): void {
    if (this.board.has(newId)) this.change(focusReplace(this.ids, oldId, newId), "add-to-now", [newId]);
  }

  move(id: string, index: number): void {
    this.change(focusMove(this.ids, id, index), "reorder-now", []);
  }

  /** Records no step. */
  replace(ids: readonly string[], persist = true): void {
    this.board.scene.now = [...ids];
    this.invalidate();
    this.events.nowChange.emit([...ids], persist);
  }

  private change(after: readonly string[], action: StepAction, subjectIds: readonly string[]): void {
    const before = [...this.ids];
    if (after.length === before.length && after.every((id, index) => id === before[index])) return;
    this.replace(after);
    const label = stepLabel(action, this.board.pick(subjectIds));
    this.steps.record({ label, changes: [], now: { before, after: [...after] } });
  }
}
