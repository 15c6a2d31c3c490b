import { type Card, isMarkdownCard } from "../../../model/card";
import { readablePath, textPath } from "../../../model/card-open";
import type { Rect } from "../../../model/geometry";
import { isCardDone, progressOf } from "../../../model/progress";
import { trackerMode } from "../../../model/tracker-mode";
import { el, setHidden } from "../../kit/dom";
import type { DoneMarkMotion } from "../paint/done-mark";
import { FaceContent } from "./face-content";
import { FaceDoneMark } from "./face-done-mark";
import { FaceFrame } from "./face-frame";
import { FaceHeading } from "./face-heading";
import type { FaceHost } from "./face-host";
import { FaceStatus } from "./face-status";
import { FaceWriter } from "./face-writer";
import { ProgressTracker } from "./progress-tracker";
import type { TypeAhead } from "./type-ahead";
import { UnitsEditor } from "./units-editor";

/**
 * The DOM face of one card, laid over its painted body.
 *
 * It is in one of four modes: a summary that takes no input, plain, editing its units, or writing its text.
 */
export class NearCard {
  readonly element = el("div", "near-card");
  private readonly frame = new FaceFrame(this.element.style);
  private readonly heading = new FaceHeading();
  private readonly status = new FaceStatus();
  private readonly doneMark = new FaceDoneMark();
  private readonly content: FaceContent;
  private readonly writer: FaceWriter;
  /** Made when the face first leaves the summary: most faces come and go without ever showing it. */
  private tracker: ProgressTracker | undefined;
  private editor: UnitsEditor | undefined;
  private summary: boolean | undefined;

  constructor(
    private card: Card,
    private readonly host: FaceHost,
    private readonly invalidate: () => void,
  ) {
    const { id } = card;
    this.content = new FaceContent(card, host);
    this.writer = new FaceWriter({
      changedMode: () => this.modeChanged(),
      changed: (text) => host.setContent(id, text),
      finished: (text) => {
        this.content.show(text);
        host.finishContent(id, text);
        this.reload();
      },
    });
    const { heading, content, writer, status, doneMark } = this;
    const panel = el("div", "near-panel", ...heading.elements, content.element, writer.element, ...status.elements);
    const front = el("div", "near-face near-front", el("div", "near-fill"), el("div", "near-fill-line"), panel);
    front.append(doneMark.element);
    this.element.append(el("div", "near-faces", front));
    this.element.dataset.cardId = id;
    this.showCard();
  }

  /** The card as the face last showed it. */
  get shownCard(): Card {
    return this.card;
  }

  get isWriting(): boolean {
    return this.writer.isOpen;
  }

  get isWorkedOn(): boolean {
    return this.writer.isOpen || this.writer.isOpening || this.editor !== undefined;
  }

  stackAt(stack: number): void {
    this.frame.stackAt(stack);
  }

  place(rect: Rect): void {
    const { heightPx } = this.frame.placed;
    this.frame.place(rect);
    if (rect.h !== heightPx) this.showFill();
    this.editor?.follow();
  }

  cutAway(rect: Rect, above: readonly Rect[]): void {
    this.frame.cutAway(rect, above);
  }

  setCard(card: Card): void {
    const before = this.card;
    this.card = card;
    if (!looksAlike(before, card)) this.showCard();
  }

  setSummary(on: boolean): void {
    if (on === this.summary) return;
    this.summary = on;
    this.element.classList.toggle("is-summary", on);
    this.element.inert = on;
    if (on) {
      this.finishWriting();
      this.closeEditor();
    } else if (!this.tracker) {
      this.tracker = new ProgressTracker(this.host, () => this.host.openCard(this.card.id, "content"));
      this.tracker.setCard(this.card);
      this.writer.element.after(this.tracker.element);
    }
  }

  setInNow(on: boolean): void {
    this.element.classList.toggle("is-now", on);
    setHidden(this.heading.nowTag, !on);
  }

  setOut(on: boolean): void {
    this.element.classList.toggle("is-out", on);
    setHidden(this.heading.outTag, !on);
  }

  setLifted(on: boolean): void {
    this.element.classList.toggle("is-lifted", on);
  }

  setResizing(on: boolean): void {
    this.element.classList.toggle("is-resizing", on);
  }

  setDoneMark(motion: DoneMarkMotion): void {
    if (isCardDone(this.card)) this.doneMark.show(motion, this.frame.placed);
  }

  reload(): void {
    void this.content.load();
  }

  openEditor(): void {
    this.finishWriting();
    this.setSummary(false);
    if (!this.editor) {
      this.editor = new UnitsEditor({
        card: () => this.card,
        apply: (lines) => this.host.setUnits(this.card.id, lines),
        close: () => this.closeEditor(),
      });
      this.writer.element.after(this.editor.element);
      this.modeChanged();
    }
    this.editor.focus();
  }

  openWriter(typeAhead: TypeAhead, placeholder?: string): void {
    if (this.isWriting || !textPath(this.card)) {
      typeAhead.close();
      this.focusWriter();
      return;
    }
    this.closeEditor();
    this.setSummary(false);
    void this.writer.open(typeAhead, placeholder);
  }

  focusWriter(): void {
    this.writer.focus();
  }

  finishWriting(): void {
    this.writer.finish();
  }

  dispose(): void {
    this.finishWriting();
    this.editor?.dispose();
    this.tracker?.dispose();
    this.content.dispose();
    this.element.remove();
  }

  private closeEditor(): void {
    if (!this.editor) return;
    this.editor.dispose();
    this.editor = undefined;
    this.modeChanged();
  }

  private modeChanged(): void {
    this.layOutBody();
    this.invalidate();
  }

  private showCard(): void {
    const { card } = this;
    const { classList } = this.element;
    const progress = progressOf(card);
    classList.toggle("has-units", trackerMode(card) === "units");
    classList.toggle("is-manual", card.estimate.kind !== "derived");
    classList.toggle("has-cover", Boolean(card.cover) && !readablePath(card));
    classList.toggle("has-progress", progress > 0 && progress < 1);
    classList.toggle("is-done", isCardDone(card));
    this.showFill();
    this.heading.setCard(card);
    this.status.setCard(card);
    this.tracker?.setCard(card);
    this.content.setCard(card);
    this.layOutBody();
  }

  private showFill(): void {
    const fraction = progressOf(this.card);
    this.element.style.setProperty("--fill", `${fraction * 100}%`);
    this.element.style.setProperty("--fill-px", `${fraction * this.frame.placed.heightPx}px`);
  }

  private layOutBody(): void {
    const writing = this.writer.isOpen;
    const busy = writing || this.editor !== undefined;
    const showsText = !busy && this.content.hasText && trackerMode(this.card) !== "units";
    setHidden(this.writer.element, !writing);
    setHidden(this.content.element, busy || !(showsText || this.content.hasWaveform));
    if (this.tracker) setHidden(this.tracker.element, busy);
    this.element.classList.toggle("is-writing", writing);
    this.element.classList.toggle("is-page", showsText && isMarkdownCard(this.card));
  }
}

/** A card that is dragged or animated is a new record in every frame, though nothing on its face changes. */
function looksAlike(a: Card, b: Card): boolean {
  if (a === b) return true;
  const moved = a.rect !== b.rect;
  const keys = Object.keys({ ...a, ...b }) as (keyof Card)[];
  return moved && keys.every((key) => key === "rect" || key === "updatedAt" || a[key] === b[key]);
}
