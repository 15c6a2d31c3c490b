import type { TitlePick } from "../../../content/lookup/title-search";
import type { Fetcher } from "../../../content/web-fetch";
import { rectToScreen } from "../../../model/camera";
import type { Card } from "../../../model/card";
import { atLeastLevel } from "../../../model/detail-levels";
import { fileTypeOf } from "../../../model/file-types";
import type { Point, Rect } from "../../../model/geometry";
import { titleLike } from "../../../model/links";
import type { Rates } from "../../../model/rates";
import type { CanvasController } from "../../canvas/controller/canvas-controller";
import { KeyCatcher } from "../../kit/key-catcher";
import { TitlePicker } from "../../kit/title-picker";
import { ComposerBox } from "./composer-box";
import { type ComposerView, searchViews } from "./composer-views";

export const UNUSABLE_FILE_HINT = "This file type can't be used to create a card.";

/** What the composer asks of card creation. */
export interface NewCardCapture {
  readonly newCardId: string | null;
  readonly newCardText: string;
  isBlankNewCard(id: string): boolean;
  addBlank(point?: Point): Promise<Card | undefined>;
  addDrawn(rect: Rect): Promise<Card | undefined>;
  newCardToFiles(files: File[]): void;
  newCardToTitle(pick: TitlePick): void;
  replaceWithTitle(cardId: string, pick: TitlePick): void;
}

export interface ComposerSource {
  capture: NewCardCapture;
  fetcher(): Fetcher | Promise<Fetcher>;
  rates(): Rates;
}

export type ComposerCanvas = Pick<
  CanvasController,
  | "scene"
  | "selectedId"
  | "detailLevelOf"
  | "camera"
  | "viewport"
  | "select"
  | "fitCard"
  | "editContent"
  | "isWriting"
  | "finishWriting"
  | "setContent"
  | "finishContent"
  | "onFrame"
>;

const PLACEHOLDER = "Write or paste a link. The first line becomes the card title.";

/** Makes a new card from text, a title or a file, and looks up a title to replace what an existing card points to. */
export class NewCardComposer {
  private readonly picker: TitlePicker;
  private readonly box: ComposerBox;
  private cardSource: ComposerSource | undefined;
  private view: ComposerView = "write";
  private replacingId: string | undefined;
  private shownId: string | undefined;
  private builtKey: string | undefined;

  constructor(
    private readonly stage: HTMLElement,
    private readonly controller: ComposerCanvas,
    private readonly hooks: { flashHint(text: string): void },
  ) {
    this.picker = new TitlePicker(
      () => this.source.fetcher(),
      () => this.source.rates(),
      (pick) => this.pick(pick),
    );
    this.box = new ComposerBox(stage, this.picker, {
      choose: (view) => this.switchView(view),
      back: () => (this.replacingId ? this.endReplacing() : this.switchView("write")),
      finish: () => this.finish(),
      useFiles: (files) => this.useFiles(files),
    });
    controller.onFrame(() => this.update());
  }

  setSource(source: ComposerSource): void {
    this.cardSource = source;
  }

  get isActive(): boolean {
    return (this.replacingId ?? this.newCardId) !== undefined;
  }

  /** Without a point, a new card that is still blank is taken up again. */
  async start(point?: Point): Promise<void> {
    const id = this.newCardId;
    if (!point && id && this.source.capture.isBlankNewCard(id)) this.switchView("write");
    else await this.compose((capture) => capture.addBlank(point));
  }

  startDrawn(rect: Rect): Promise<void> {
    return this.compose((capture) => capture.addDrawn(rect));
  }

  lookUp(cardId: string): void {
    const card = this.controller.scene.cards.get(cardId);
    if (!this.cardSource || !card) return;
    this.controller.select(cardId);
    this.controller.fitCard(cardId);
    this.replacingId = cardId;
    this.picker.clear();
    this.switchView(card.type === "film" || card.type === "series" ? "film" : "book");
  }

  private get source(): ComposerSource {
    if (!this.cardSource) throw new Error("A card is made before a workspace is open");
    return this.cardSource;
  }

  private get newCardId(): string | undefined {
    return this.cardSource?.capture.newCardId ?? undefined;
  }

  private async compose(add: (capture: NewCardCapture) => Promise<Card | undefined>): Promise<void> {
    if (!this.cardSource) return;
    // There is one new card at a time: the last one would otherwise never be measured, or stay behind blank.
    this.finish();
    // The card appears only once its file is on disk, and the user may be typing by then.
    let escaped = false;
    const catcher = new KeyCatcher(this.stage, () => (escaped = true));
    const card = await add(this.cardSource.capture).finally(() => catcher.close());
    if (!card) return;
    if (catcher.typed) this.controller.setContent(card.id, catcher.typed);
    if (escaped) this.finish();
    else this.write(card.id);
  }

  private write(id: string | undefined): void {
    if (id) this.controller.editContent(id, PLACEHOLDER);
  }

  private switchView(view: ComposerView): void {
    this.view = view;
    if (view === "write") {
      this.picker.clear();
      this.update();
      this.write(this.newCardId);
      return;
    }
    const { input } = this.picker;
    input.value ||= this.prefill() ?? "";
    this.picker.setKinds(searchViews[view].kinds, searchViews[view].placeholder);
    this.update();
    this.picker.focus();
  }

  private prefill(): string | undefined {
    if (this.replacingId) return this.controller.scene.cards.get(this.replacingId)?.title;
    return titleLike(this.source.capture.newCardText);
  }

  private endReplacing(): void {
    this.replacingId = undefined;
    this.update();
  }

  private finish(): void {
    const id = this.newCardId;
    if (!id) return;
    const writing = this.controller.isWriting(id);
    // This also calls off a writer that has been asked for and has not opened yet.
    this.controller.finishWriting(id);
    if (!writing) this.controller.finishContent(id, this.source.capture.newCardText);
  }

  private pick(pick: TitlePick): void {
    if (this.replacingId) this.source.capture.replaceWithTitle(this.replacingId, pick);
    else this.source.capture.newCardToTitle(pick);
    this.endReplacing();
  }

  private useFiles(files: File[]): void {
    if (files.some((file) => fileTypeOf(file.name))) this.source.capture.newCardToFiles(files);
    else this.hooks.flashHint(UNUSABLE_FILE_HINT);
  }

  private update(): void {
    const { controller } = this;
    if (this.replacingId !== controller.selectedId) this.replacingId = undefined;
    const newId = this.newCardId;
    if (newId && !this.replacingId && newId !== controller.selectedId && !controller.isWriting(newId)) this.finish();

    const id = this.replacingId ?? this.newCardId;
    if (id !== this.shownId) {
      this.shownId = id;
      this.builtKey = undefined;
      if (!this.replacingId) {
        this.view = "write";
        this.picker.clear();
      }
    }
    const card = id === undefined ? undefined : controller.scene.cards.get(id);
    if (card && atLeastLevel(controller.detailLevelOf(card.id), "mid")) this.showOver(card);
    else this.box.hide();
  }

  private showOver(card: Card): void {
    const key = `${card.id}:${this.replacingId !== undefined}`;
    if (key !== this.builtKey) {
      this.builtKey = key;
      if (this.replacingId) this.box.buildForReplacing(card.title);
      else this.box.buildForNewCard();
    }
    const { camera, viewport } = this.controller;
    this.box.show(this.view, rectToScreen(camera, viewport, card.rect), { w: viewport.widthPx, h: viewport.heightPx });
  }
}
