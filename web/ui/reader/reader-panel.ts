import { attachmentCount, findAttachment, sortedAttachments } from "../../model/attachments";
import type { Card } from "../../model/card";
import { documentPath } from "../../model/card-open";
import type { CanvasController } from "../canvas/controller/canvas-controller";
import { el, withAttributes } from "../kit/dom";
import { Menu } from "../kit/menu";
import { AttachmentViewer } from "./attachments/attachment-viewer";
import { AttachmentsPage } from "./attachments/attachments-page";
import { cardPage, documentPage } from "./card/card-pages";
import { SideBar } from "./card/side-bar";
import { PageTrail } from "./page-trail";
import { Bookmark } from "./position/bookmark";
import { ReaderBar } from "./reader-bar";
import { readerMenu } from "./reader-menu";
import { below, type ReaderContext, type ReaderHooks, type Step } from "./reader-view";

export type ReaderPage = "content" | "read" | "notes";

interface OpenCard {
  context: ReaderContext & { card: Card };
  side: SideBar;
  trail: PageTrail;
}

/** The full view of one card, laid over the canvas like an open book. */
export class ReaderPanel {
  private readonly bar = new ReaderBar({
    back: () => this.back(),
    toggleAttachments: () => this.switchAttachments(),
    openMenu: (event) => this.opened && this.menu.open(readerMenu(this.opened.context), below(event)),
    close: () => this.close(),
  });
  private readonly leaves = el("div", "reader-leaves");
  private readonly book = withAttributes(el("section", "reader-book is-card", this.bar.element, this.leaves), {
    role: "dialog",
    tabindex: "-1",
  });
  private readonly veil = withAttributes(el("div", "reader", this.book), { hidden: "" });
  private readonly menu = new Menu(this.veil, () => this.takeKeyboard());
  private opened: OpenCard | undefined;

  constructor(
    stage: HTMLElement,
    private readonly controller: CanvasController,
    readonly hooks: ReaderHooks,
  ) {
    // In the capture phase, before the menu has seen the press: one that closes a menu closes nothing else.
    window.addEventListener(
      "pointerdown",
      ({ target }) => target === this.veil && !this.menu.isOpen && this.close(),
      true,
    );
    // The canvas would put its current card on the clipboard in the place of the marked text.
    this.veil.addEventListener("copy", (event) => event.stopPropagation());
    stage.append(this.veil);
  }

  get isOpen(): boolean {
    return this.opened !== undefined;
  }

  get openCardId(): string | undefined {
    return this.opened?.context.card.id;
  }

  /** With `newNote`, a note is added to the card and opened for writing. */
  open(cardId: string, page: ReaderPage = "content", newNote = false): void {
    const card = this.controller.scene.cards.get(cardId);
    if (!card) return;
    this.release();
    const context = this.contextFor(this.controller.scene.cards.get(cardId) ?? card);
    const side = new SideBar(context);
    const trail = new PageTrail(this.leaves, () => this.pageChanged());
    this.leaves.replaceChildren(side.element);
    this.opened = { context, side, trail };
    this.veil.hidden = false;
    requestAnimationFrame(() => this.veil.classList.toggle("is-open", this.isOpen));

    trail.push("content", cardPage(context));
    if (page === "read") context.read();
    if (page === "notes") this.showAttachments();
    if (newNote) context.writeNote();
  }

  close(): void {
    if (!this.opened) return;
    this.release();
    this.veil.classList.remove("is-open");
    this.veil.hidden = true;
    this.hooks.closed?.();
  }

  reload(): void {
    for (const view of this.opened?.trail.views ?? []) view.reload?.();
  }

  cardRemoved(cardId: string): void {
    if (cardId === this.openCardId) this.close();
  }

  cardChanged(card: Card): void {
    if (!this.opened || card.id !== this.openCardId) return;
    const { context, side, trail } = this.opened;
    context.card = card;
    context.bookmark.cardChanged(card);
    side.cardChanged();
    if (this.viewer && !findAttachment(card, this.viewer.attachmentId)) trail.pop();
    for (const view of trail.views) view.cardChanged?.();
    this.bar.show(card, trail);
  }

  undo(): void {
    this.opened?.context.bookmark.settle();
    if (this.openCardId) this.controller.undoWithin(this.openCardId);
  }

  redo(): void {
    this.opened?.context.bookmark.settle();
    if (this.openCardId) this.controller.redoWithin(this.openCardId);
  }

  escape(): void {
    if (this.menu.isOpen) this.menu.close();
    else if (!this.opened?.trail.top?.view.escape?.()) this.back();
  }

  /** A recording plays on under the notes, and can be paused from there. */
  togglePlayback(): boolean {
    return this.opened?.trail.views.toReversed().some((view) => view.togglePlayback?.()) ?? false;
  }

  stepAttachment(step: Step): boolean {
    const { opened, viewer } = this;
    if (!opened || !viewer) return false;
    const attachments = sortedAttachments(opened.context.card);
    const next = attachments[attachments.findIndex(({ id }) => id === viewer.attachmentId) + step];
    if (next) this.showAttachment(next.id);
    return next !== undefined;
  }

  turnPage(step: Step, byArrow = false): boolean {
    return this.opened?.trail.top?.view.turnPage?.(step, byArrow) ?? false;
  }

  toggleAttachments(): void {
    if (!this.opened) return;
    const { context, trail } = this.opened;
    if (trail.has("notes") || attachmentCount(context.card) > 0) this.switchAttachments();
  }

  private get viewer(): AttachmentViewer | undefined {
    const view = this.opened?.trail.top?.view;
    return view instanceof AttachmentViewer ? view : undefined;
  }

  private contextFor(card: Card): OpenCard["context"] {
    const { controller, hooks } = this;
    const context: OpenCard["context"] = {
      controller,
      hooks,
      card,
      bookmark: new Bookmark(controller, card),
      read: () => {
        if (!documentPath(context.card)) return;
        this.opened?.trail.popFrom("notes");
        this.opened?.trail.push("read", documentPage(context));
      },
      showAttachment: (id) => this.showAttachment(id),
      writeNote: () => {
        this.showAttachments();
        const noteId = controller.addNote(card.id);
        if (noteId) this.showAttachment(noteId, true);
      },
      openMenu: (sections, at) => this.menu.open(sections, at),
    };
    return context;
  }

  private back(): void {
    if (this.opened?.trail.top?.kind === "content") this.close();
    else this.opened?.trail.pop();
  }

  private switchAttachments(): void {
    if (this.opened?.trail.has("notes")) this.opened.trail.popFrom("notes");
    else this.showAttachments();
  }

  private showAttachments(): void {
    if (!this.opened) return;
    const { context, trail } = this.opened;
    trail.popFrom("attachment");
    if (!trail.has("notes")) trail.push("notes", new AttachmentsPage(context));
  }

  private showAttachment(id: string, isNewNote = false): void {
    if (!this.opened) return;
    const { context, trail } = this.opened;
    this.showAttachments();
    const attachment = findAttachment(context.card, id);
    const step = (by: Step) => this.stepAttachment(by);
    if (attachment) trail.push("attachment", new AttachmentViewer(context, attachment, step, isNewNote));
  }

  private pageChanged(): void {
    if (!this.opened) return;
    const { context, side, trail } = this.opened;
    context.bookmark.settle();
    this.book.classList.toggle("is-spread", !trail.isWide);
    this.book.setAttribute("aria-label", context.card.title);
    side.element.inert = trail.isWide;
    this.bar.show(context.card, trail);
    this.takeKeyboard();
  }

  private takeKeyboard(): void {
    this.book.focus({ preventScroll: true });
    this.opened?.trail.top?.view.shown?.();
  }

  /** Finishes what is being written, stores the place and lets go of every file. */
  private release(): void {
    const { opened } = this;
    if (!opened) return;
    this.book.querySelector<HTMLElement>(":focus")?.blur();
    this.opened = undefined;
    this.menu.close();
    opened.trail.popFrom("content");
    opened.context.bookmark.settle();
    opened.side.dispose();
    this.leaves.replaceChildren();
  }
}
