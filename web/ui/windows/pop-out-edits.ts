import type { Card } from "../../model/card";
import { textPath } from "../../model/card-open";
import { focusAdd } from "../../model/focus-list";
import { hoursDone, isCardDone, progressOf, toggleUnitDone, withDone, withProgress } from "../../model/progress";
import type { CardRef } from "../../store/card-refs";
import { KeyedQueue } from "../../store/pending-work";
import type { Workspace } from "../../workspace/workspace";
import type { CanvasController } from "../canvas/controller/canvas-controller";
import { TaskTicker } from "../canvas/near/task-ticker";
import type { CardEdit } from "./window-messages";

export interface PopOutEditHooks {
  /** The room that the Focus limit leaves for a canvas's list. */
  focusLimitFor(canvasId: string): number;
  /** The files of a canvas that is not open have changed. */
  filesChanged(canvasId: string): void;
}

/** The card after an edit of its progress; the same card for any other edit. */
function withEdit(card: Card, edit: CardEdit): Card {
  if (edit.kind === "toggleUnit") return toggleUnitDone(card, edit.unitId);
  if (edit.kind === "setProgress") return withProgress(card, edit.fraction);
  return edit.kind === "setDone" ? withDone(card, edit.done) : card;
}

/** Carries out what is done in card windows, one edit of a canvas after the other: on the open canvas, or else in the card's files. */
export class PopOutEdits {
  private readonly queue = new KeyedQueue();
  private readonly ticks = new TaskTicker();

  constructor(
    private readonly workspace: Workspace<CanvasController>,
    private readonly hooks: PopOutEditHooks,
  ) {}

  /** The card on the screen, when its canvas is the open one. */
  liveCard({ canvasId, cardId }: CardRef): Card | undefined {
    return canvasId === this.workspace.current.id ? this.workspace.app.scene.cards.get(cardId) : undefined;
  }

  async cardOf(ref: CardRef): Promise<Card | undefined> {
    return this.liveCard(ref) ?? this.workspace.store.readCard(ref.canvasId, ref.cardId);
  }

  async isInFocus({ canvasId, cardId }: CardRef): Promise<boolean> {
    const { current, app, store } = this.workspace;
    return (canvasId === current.id ? app.nowIds : await store.readNow(canvasId)).includes(cardId);
  }

  /** Answers whether the edit went to the files, of which no hook of the canvas tells. */
  apply(ref: CardRef, edit: CardEdit): Promise<boolean> {
    return this.inTurn(ref, async (isOpen) => {
      if (isOpen) this.applyToCanvas(ref.cardId, edit);
      else if (edit.kind !== "endGesture") await this.applyToFiles(ref, edit);
      return !isOpen;
    });
  }

  /** When this resolves, the card's file holds the text. */
  tickTask(ref: CardRef, index: number, shown: string): Promise<void> {
    const { workspace } = this;
    const { store } = workspace;
    return this.inTurn(ref, async (isOpen) => {
      if (isOpen) {
        await workspace.app.tickTask(ref.cardId, index, shown);
        return workspace.flush();
      }
      const card = await this.cardOf(ref);
      if (!card || !textPath(card)) return;
      await this.ticks.tick(index, shown, {
        read: () => store.readContent(ref.canvasId, card),
        write: (text) => store.writeContent(ref.canvasId, card, text),
      });
    });
  }

  finished(): Promise<void> {
    return this.queue.current();
  }

  /** A card of the open canvas that has not arrived yet is waited for: its file is no longer ours to change. */
  private inTurn<T>(ref: CardRef, edit: (isOpen: boolean) => Promise<T>): Promise<T> {
    const isOpen = () => ref.canvasId === this.workspace.current.id;
    return this.queue.run(ref.canvasId, async () => {
      if (isOpen() && !this.liveCard(ref)) await this.workspace.whenLoaded();
      return edit(isOpen());
    });
  }

  private applyToCanvas(cardId: string, edit: CardEdit): void {
    const { app } = this.workspace;
    if (edit.kind === "toggleUnit") app.toggleUnit(cardId, edit.unitId);
    else if (edit.kind === "setProgress") app.setProgress(cardId, edit.fraction);
    else if (edit.kind === "setDone") app.setDone(cardId, edit.done);
    else if (edit.kind === "setNow") app.setNow([cardId], edit.inNow);
    else app.endGesture();
  }

  private async applyToFiles(ref: CardRef, edit: CardEdit): Promise<void> {
    const { store } = this.workspace;
    const { canvasId, cardId } = ref;
    const at = new Date().toISOString();
    const card = await store.changeCard(canvasId, cardId, (stored) => {
      const edited = withEdit(stored, edit);
      return edited === stored ? stored : { ...edited, updatedAt: at };
    });
    if (!card) return;
    if (edit.kind === "setNow") await this.storeFocus(ref, edit.inNow);
    else if (card.updatedAt === at) {
      const { title, type } = card;
      await store.appendProgress(canvasId, {
        at,
        cardId,
        fill: progressOf(card),
        doneHours: hoursDone(card),
        title,
        type,
      });
      if (isCardDone(card)) await this.storeFocus(ref, false);
    }
    this.hooks.filesChanged(canvasId);
  }

  /** A full list stays as it is, without a question. */
  private async storeFocus({ canvasId, cardId }: CardRef, inNow: boolean): Promise<void> {
    const { store } = this.workspace;
    const list = await store.readNow(canvasId);
    if (inNow) {
      const addition = focusAdd(list, [cardId], this.hooks.focusLimitFor(canvasId));
      if (addition.kind === "added") await store.saveNow(canvasId, addition.after);
    } else if (list.includes(cardId)) {
      await store.saveNow(
        canvasId,
        list.filter((id) => id !== cardId),
      );
    }
  }
}
