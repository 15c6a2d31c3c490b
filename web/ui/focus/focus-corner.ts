import type { Card } from "../../model/card";
import type { Point } from "../../model/geometry";
import type { ProgressEvent } from "../../model/progress-event";
import type { CardRef } from "../../store/card-refs";
import type { FocusAcrossCanvases } from "../../workspace/focus/focus-across-canvases";
import { type FocusModel, type FocusQuestion, FocusSummary } from "../../workspace/focus/focus-summary";
import type { CanvasController } from "../canvas/controller/canvas-controller";
import { onOutsidePress } from "../kit/dismiss";
import { el, setHidden, setText } from "../kit/dom";
import { makeIconButton, makeKey, nameControl, setKeyActive } from "../kit/keys";
import { uiMetrics } from "../theme/metrics";
import type { FocusIntents } from "./focus-intents";
import { FocusPage } from "./focus-page";

const PAGE_INSET_PX = uiMetrics.nowPageWidth + 2 * uiMetrics.inset;

export interface FocusCornerHooks extends Pick<FocusIntents, "coverBytes" | "openSettings"> {
  openMenu(cardId: string, point: Point): void;
  /** Nothing until the workspace has opened. */
  across(): FocusAcrossCanvases | undefined;
}

/** The small window that can show the Focus list instead. */
export interface FocusPad {
  readonly isOut: boolean;
  popOut(): void;
  putBack(): void;
  send(model: FocusModel): void;
  focus(): void;
}

/** Whether two versions of a card differ in nothing but their place, which Focus does not show. */
function onlyMoved(before: Card, after: Card): boolean {
  return (Object.keys({ ...before, ...after }) as (keyof Card)[]).every(
    (key) => key === "rect" || key === "updatedAt" || before[key] === after[key],
  );
}

/** The Focus key at the top right of the stage, the page that it opens, and the "Focus is full" question. */
export class FocusCorner {
  readonly intents: FocusIntents;
  private readonly element: HTMLElement;
  private readonly badge = el("span", "key-badge");
  private readonly key = makeKey({ icon: "star", label: "Focus", active: false, onClick: () => this.toggle() });
  private readonly popOutKey = makeIconButton("Pop out", "popOut", () =>
    this.pad?.isOut ? this.pad.putBack() : this.pad?.popOut(),
  );
  private readonly page: FocusPage;
  private pad: FocusPad | undefined;
  private open = false;
  private detached = false;
  private scheduled = false;
  /** The text of the model last sent to the pad. */
  private sentKey = "";
  private cardCount = 0;
  private asking: FocusQuestion | undefined;

  constructor(
    stage: HTMLElement,
    private readonly app: CanvasController,
    private readonly events: () => readonly ProgressEvent[],
    private readonly hooks: FocusCornerHooks,
  ) {
    this.intents = this.makeIntents();
    this.page = new FocusPage(this.intents, [this.popOutKey, makeIconButton("Hide Focus", "close", () => this.hide())]);
    this.page.element.id = "now-page";
    this.page.element.hidden = this.popOutKey.hidden = true;
    this.key.classList.add("now-key");
    this.key.setAttribute("aria-controls", "now-page");
    this.key.append(this.badge);
    this.element = el("div", "now-corner", this.key, this.page.element);
    stage.append(this.element);
    onOutsidePress(this.page.element, () => this.endAsk());
    this.followCanvas();
    this.refresh();
  }

  get isOpen(): boolean {
    return this.open;
  }

  setPad(pad: FocusPad): void {
    this.pad = pad;
    this.popOutKey.hidden = false;
  }

  setDetached(on: boolean): void {
    this.detached = on;
    this.element.classList.toggle("is-out", on);
    setKeyActive(nameControl(this.popOutKey, on ? "Put back" : "Pop out"), on);
    this.resend();
  }

  resend(): void {
    this.sentKey = "";
    this.refresh();
  }

  toggle(): void {
    if (this.open) this.hide();
    else this.show();
  }

  show(): void {
    this.setOpen(true);
    this.markSelection();
    this.draw();
  }

  hide(): void {
    this.endAsk();
    this.setOpen(false);
  }

  /** Draws once for all the changes of this turn. It waits for no frame: a hidden window has none, and still feeds the pad. */
  refresh(): void {
    const across = this.hooks.across();
    const count = this.app.nowIds.length + (across?.othersCount ?? 0);
    setText(this.badge, count > 0 ? String(count) : "");
    nameControl(this.key, `Focus (${count} of ${across?.limit ?? this.app.nowCapacity} cards)`);
    if (this.scheduled || !(this.open || this.detached)) return;
    this.scheduled = true;
    queueMicrotask(() => {
      this.scheduled = false;
      this.draw();
    });
  }

  startAsk(ids: readonly string[], room: number): void {
    this.asking = { ids, room };
    this.element.classList.add("is-asking");
    if (this.detached && !this.open && !document.hasFocus()) {
      this.draw();
      this.pad?.focus();
    } else {
      this.show();
      this.page.focusAsk();
    }
  }

  endAsk(): void {
    if (!this.asking) return;
    this.asking = undefined;
    this.element.classList.remove("is-asking");
    const focused = document.activeElement;
    if (focused instanceof HTMLElement && this.page.element.contains(focused)) focused.blur();
    this.refresh();
  }

  private setOpen(open: boolean): void {
    this.open = open;
    setHidden(this.page.element, !open);
    setKeyActive(this.key, open);
    this.app.setViewInset("right", open ? PAGE_INSET_PX : 0);
  }

  private followCanvas(): void {
    const { app } = this;
    const refresh = () => this.refresh();
    const lastSeen = new Map<string, Card>();
    app.onNowChange((ids, byUser) => {
      const isFirst = byUser && this.cardCount === 0 && ids.length > 0;
      this.cardCount = ids.length;
      lastSeen.clear();
      this.endAsk();
      if (isFirst && !this.detached) this.show();
      refresh();
    });
    app.onCardChange((card) => {
      const before = lastSeen.get(card.id);
      lastSeen.set(card.id, card);
      if (!before || !onlyMoved(before, card)) refresh();
    });
    app.onCardRemove(({ id }) => {
      lastSeen.delete(id);
      refresh();
    });
    app.onGroupsChange(refresh);
    app.onProgress(refresh);
    app.onNowFull((ids, room) => this.startAsk(ids, room));
    app.onFrame(() => this.open && this.markSelection());
  }

  private markSelection(): void {
    const canvasId = this.hooks.across()?.openCanvasId;
    const cardId = this.app.selectedId;
    this.page.markSelection(canvasId && cardId ? { canvasId, cardId } : undefined);
  }

  private draw(): void {
    const across = this.hooks.across();
    if (across?.isLoading) return;
    const { cards, groups } = this.app.scene;
    const open = {
      id: across?.openCanvasId ?? "",
      title: across?.openCanvasTitle ?? "",
      cards,
      groups,
      events: this.events(),
    };
    const model = FocusSummary({
      canvases: [open, ...(across?.otherCanvases() ?? [])],
      openCanvasId: open.id,
      severalCanvases: across?.severalCanvases ?? false,
      order: across?.order() ?? this.app.nowIds.map((cardId) => ({ canvasId: open.id, cardId })),
      limit: across?.limit ?? this.app.nowCapacity,
      asking: this.asking,
      now: new Date(),
    });
    if (this.open) this.page.render(model);
    const key = this.detached ? JSON.stringify(model) : "";
    if (key && key !== this.sentKey) this.pad?.send(model);
    this.sentKey = key;
  }

  /** Before the workspace has opened there is no list across canvases, and the open canvas's own list is all. */
  private makeIntents(): FocusIntents {
    const { app, hooks } = this;
    const isHere = ({ canvasId }: CardRef) => canvasId === (hooks.across()?.openCanvasId ?? "");
    return {
      coverBytes: (card, canvasId) => hooks.coverBytes(card, canvasId),
      go: (key) => {
        const across = hooks.across();
        if (across) void across.go(key);
        else if (app.scene.cards.has(key.cardId)) {
          app.select(key.cardId);
          app.fitCard(key.cardId);
        }
      },
      remove: (key) => (isHere(key) ? app.setNow([key.cardId], false) : hooks.across()?.removeElsewhere(key)),
      move: (key, index) => {
        const across = hooks.across();
        if (across) across.move(key, index);
        else app.moveInNow(key.cardId, index);
      },
      replace: (key) => {
        const [waiting, ...more] = this.asking?.ids ?? [];
        if (!waiting || more.length > 0) return;
        const across = hooks.across();
        if (across) across.replace(key, waiting);
        else app.replaceInNow(key.cardId, waiting);
      },
      endAsk: () => this.endAsk(),
      openSettings: () => hooks.openSettings(),
      openMenu: (key, point) => isHere(key) && hooks.openMenu(key.cardId, point),
      hover: (key, on) => isHere(key) && app.setHover(on ? key.cardId : null),
    };
  }
}
