import type { Card } from "../../model/card";
import { browserUrl, openWith } from "../../model/card-open";
import { isCardDone } from "../../model/progress";
import type { ThemeSettings } from "../../model/settings";
import { emitTo, listen } from "../../shell/bridge";
import { onFinishRequest } from "../../shell/lifecycle";
import { openInDataFolder, openUrl } from "../../shell/opener";
import { currentWindow, ShellWindow } from "../../shell/windows";
import { type CardRef, sameCardRef } from "../../store/card-refs";
import type { Workspace } from "../../workspace/workspace";
import type { CanvasController } from "../canvas/controller/canvas-controller";
import type { CardFace } from "../canvas/controller/canvas-events";
import { hideInsteadOfClosing, installTray, showMain } from "./main-window";
import { openSmallWindow } from "./open-small-window";
import { type PopOutEditHooks, PopOutEdits } from "./pop-out-edits";
import { popOutSize } from "./pop-out-size";
import { isPopOutActionMessage, type PopOutAction, type PopOutCardMessage, windowEvents } from "./window-messages";
import { type PopOutRecord, PopOutStore } from "./window-records";
import { popOutLabel, popOutUrl } from "./window-routes";

export interface PopOutHooks extends PopOutEditHooks {
  /** Brings the main window forward with the card open on that face. */
  showCard(canvasId: string, cardId: string, face: CardFace): Promise<void>;
  themeSettings(): ThemeSettings;
}

const labelOf = ({ canvasId, cardId }: CardRef) => popOutLabel(canvasId, cardId);

/** The main window's side of the card windows: it opens them, applies what is done in them, and keeps them current. */
export class PopOutManager {
  /** In the order in which the cards were popped out. */
  private records: PopOutRecord[] = [];
  private othersOut = () => false;
  private readonly edits: PopOutEdits;

  constructor(
    private readonly app: CanvasController,
    private readonly workspace: Workspace<CanvasController>,
    private readonly hooks: PopOutHooks,
  ) {
    this.edits = new PopOutEdits(workspace, hooks);
  }

  async start(): Promise<void> {
    this.records = await PopOutStore.read();
    await listen(windowEvents.popOutAction, ({ payload }) => {
      if (isPopOutActionMessage(payload)) this.report(this.handle(payload, payload.action));
    });
    this.followCanvas();
    onFinishRequest(() => this.edits.finished());
    await hideInsteadOfClosing(() => this.anythingOut);
    await installTray();
    this.markOutCards();
    for (const record of this.records) await this.openWindow(record).catch(this.workspace.reportError);
  }

  get anythingOut(): boolean {
    return this.records.length > 0 || this.othersOut();
  }

  /** Counts another window among those that are out. */
  holdOpenFor(isOut: () => boolean): void {
    this.othersOut = isOut;
  }

  isOut(cardId: string): boolean {
    return this.recordHere(cardId) !== undefined;
  }

  popOut(cardId: string): void {
    if (this.isOut(cardId)) return;
    const record = { canvasId: this.workspace.current.id, cardId, pinned: false };
    this.setRecords([...this.records, record]);
    this.report(this.openWindow(record));
  }

  async putBack(canvasId: string, cardId: string): Promise<void> {
    const label = popOutLabel(canvasId, cardId);
    this.forget({ canvasId, cardId });
    await emitTo(label, windowEvents.popOutGone);
    await new ShellWindow(label).destroy();
    await this.showMainIfAlone();
  }

  async showMainIfAlone(): Promise<void> {
    if (!this.anythingOut && !(await currentWindow().isVisible())) await showMain();
  }

  themeChanged(): void {
    for (const record of this.records) this.report(this.sendTheme(record));
  }

  private followCanvas(): void {
    const { app } = this;
    const whenOut = (act: (record: PopOutRecord, card: Card) => Promise<void>) => (card: Card) => {
      const record = this.recordHere(card.id);
      if (record) this.report(act(record, card));
    };
    const putBack = ({ canvasId, cardId }: CardRef) => this.putBack(canvasId, cardId);
    app.onCardChange(whenOut((record, card) => (isCardDone(card) ? putBack(record) : this.send(record))));
    app.onCardRemove(whenOut(putBack));
    // The window reads the text from its file, so that must be written first.
    app.onContentChange(whenOut((record) => this.sendContentWhenWritten(record)));
    app.onNowChange(() => {
      this.markOutCards();
      for (const record of this.recordsHere()) this.report(this.send(record));
    });
    this.workspace.onChange(() => this.markOutCards());
  }

  private async handle(ref: CardRef, action: PopOutAction): Promise<void> {
    const record = this.records.find((other) => sameCardRef(other, ref));
    if (!record) return emitTo(labelOf(ref), windowEvents.popOutGone);
    const { canvasId, cardId } = record;
    switch (action.kind) {
      case "ready":
        await this.sendTheme(record);
        return this.send(record);
      case "moved":
        Object.assign(record, { x: action.x, y: action.y });
        return this.setRecords(this.records);
      case "pin":
        record.pinned = action.pinned;
        this.setRecords(this.records);
        return this.send(record);
      case "putBack":
        return this.putBack(canvasId, cardId);
      case "show":
        return this.hooks.showCard(canvasId, cardId, action.face);
      case "open":
        return this.openContent(record);
      case "openLink":
        return this.openLink(record);
      case "tickTask":
        return this.edits.tickTask(record, action.index, action.shown).finally(() => this.sendContent(record));
      default: {
        if (!(await this.edits.apply(record, action)) || action.kind === "endGesture") return;
        const card = await this.edits.cardOf(record);
        return card && isCardDone(card) && action.kind !== "setNow"
          ? this.putBack(canvasId, cardId)
          : this.send(record);
      }
    }
  }

  private async openWindow(record: PopOutRecord): Promise<void> {
    const card = await this.edits.cardOf(record);
    if (!card) return this.forget(record);
    const { windowWidthPx: width, windowHeightPx: height } = popOutSize(card.rect);
    try {
      await openSmallWindow(labelOf(record), record, {
        url: popOutUrl(record.canvasId, card.id),
        title: card.title,
        width,
        height,
      });
    } catch (error) {
      return console.error(`The window for ${card.title} could not open`, error);
    }
    await this.send(record);
  }

  private async send(record: PopOutRecord): Promise<void> {
    const inNow = await this.edits.isInFocus(record);
    const card = await this.edits.cardOf(record);
    if (!card) return this.putBack(record.canvasId, record.cardId);
    await emitTo(labelOf(record), windowEvents.popOutCard, {
      card,
      inNow,
      pinned: record.pinned,
    } satisfies PopOutCardMessage);
  }

  private sendTheme(record: PopOutRecord): Promise<void> {
    return emitTo(labelOf(record), windowEvents.theme, this.hooks.themeSettings());
  }

  private sendContent(record: PopOutRecord): Promise<void> {
    return emitTo(labelOf(record), windowEvents.popOutContent);
  }

  private async sendContentWhenWritten(record: PopOutRecord): Promise<void> {
    await this.workspace.flush();
    await this.sendContent(record);
  }

  private async openLink(record: PopOutRecord): Promise<void> {
    const card = await this.edits.cardOf(record);
    const url = card && browserUrl(card);
    if (url) await openUrl(url);
  }

  private async openContent(record: PopOutRecord): Promise<void> {
    const card = await this.edits.cardOf(record);
    const kind = card && openWith(card);
    if (!kind) return;
    if (kind === "reader" || kind === "player") await showMain();
    if (this.edits.liveCard(record)) return this.app.openContent(card.id);
    if (kind === "browser") return this.openLink(record);
    if (kind !== "system") return this.hooks.showCard(record.canvasId, card.id, "content");
    const path = await this.workspace.store.filePathOf(record.canvasId, card);
    if (path) await openInDataFolder(path);
  }

  private recordsHere(): PopOutRecord[] {
    return this.records.filter(({ canvasId }) => canvasId === this.workspace.current.id);
  }

  private recordHere(cardId: string): PopOutRecord | undefined {
    return this.recordsHere().find((record) => record.cardId === cardId);
  }

  private forget(ref: CardRef): void {
    const kept = this.records.filter((record) => !sameCardRef(record, ref));
    if (kept.length < this.records.length) this.setRecords(kept);
  }

  private setRecords(records: PopOutRecord[]): void {
    this.records = records;
    this.report(PopOutStore.write(records));
    this.markOutCards();
  }

  private markOutCards(): void {
    this.app.setOutIds(this.recordsHere().map(({ cardId }) => cardId));
  }

  private report(work: Promise<void>): void {
    work.catch(this.workspace.reportError);
  }
}
