import { attachmentCount } from "../../model/attachments";
import type { Card } from "../../model/card";
import { el, setHidden, setText } from "../kit/dom";
import { type ClickHandler, makeIconButton, setKeyActive } from "../kit/keys";
import type { PageTrail } from "./page-trail";

export interface BarActions {
  back(): void;
  toggleAttachments(): void;
  openMenu: ClickHandler;
  close(): void;
}

/** The strip along the top of the book: the way back, the tools of the page on top, and what every page has. */
export class ReaderBar {
  readonly element: HTMLElement;
  private readonly back: HTMLElement;
  private readonly title = el("span", "reader-bar-title");
  private readonly tools = el("div", "reader-tools");
  private readonly count = el("span", "key-badge");
  private readonly attachments: HTMLElement;

  constructor(actions: BarActions) {
    this.back = makeIconButton("Back (Esc)", "left", actions.back, "close-button reader-back");
    this.attachments = makeIconButton("Notes and attachments (G)", "paperclip", actions.toggleAttachments, "flat");
    this.attachments.append(this.count);
    this.element = el(
      "div",
      "reader-bar",
      this.back,
      this.title,
      this.tools,
      this.attachments,
      makeIconButton("More", "more", actions.openMenu, "flat"),
      makeIconButton("Back to the canvas", "close", actions.close, "close-button reader-close"),
    );
  }

  show(card: Card, trail: PageTrail): void {
    const tools = trail.top?.view.tools;
    setHidden(this.back, trail.top?.kind === "content");
    setText(this.title, trail.isWide ? card.title : "");
    if (tools?.parentElement !== this.tools) this.tools.replaceChildren(tools ?? "");
    setText(this.count, String(attachmentCount(card)));
    setHidden(this.count, attachmentCount(card) === 0);
    setKeyActive(this.attachments, trail.has("notes"));
  }
}
