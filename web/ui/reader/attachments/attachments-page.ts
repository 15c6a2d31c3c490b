import { type Child, el } from "../../kit/dom";
import type { ReaderContext, ReaderView } from "../reader-view";
import { AttachmentTiles } from "./attachment-tiles";

/** A page of the card's notes and attachments. */
export class AttachmentsPage implements ReaderView {
  readonly element: HTMLElement;
  private readonly tiles: AttachmentTiles;

  /** `lead` stands above the tiles. */
  constructor(context: ReaderContext, lead?: Child) {
    this.tiles = new AttachmentTiles(context);
    this.element = el("div", "reader-scroll", el("article", "reader-page", lead, this.tiles.element));
    this.element.tabIndex = -1;
  }

  shown(): void {
    this.element.focus({ preventScroll: true });
    this.reload();
  }

  cardChanged(): void {
    this.tiles.cardChanged();
  }

  reload(): void {
    this.tiles.reload();
  }

  dispose(): void {
    this.tiles.dispose();
  }
}
