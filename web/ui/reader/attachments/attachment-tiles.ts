import { attachmentLabel, notesSummary, sortedAttachments, tileKind } from "../../../model/attachments";
import type { Attachment } from "../../../model/card";
import { fileExtension } from "../../../model/file-types";
import type { ServedFile } from "../../../store/loaders";
import { consume, el, setText, withAttributes } from "../../kit/dom";
import { type IconName, makeIcon } from "../../kit/icons";
import { makeButton, makeIconButton } from "../../kit/keys";
import { MarkdownPreview } from "../../kit/markdown/markdown-preview";
import { below, type ReaderContext } from "../reader-view";
import { attachmentMenu } from "./attachment-actions";

const HINT = "Drop files or links here to keep them with this card.";

export function attachmentIcon(attachment: Attachment): IconName {
  const kind = tileKind(attachment);
  if (kind === "audio" || kind === "note") return kind;
  if (kind === "video") return "play";
  return attachment.kind === "link" ? "link" : "file";
}

/** A note's first lines, a picture, a document's first page, or else an icon; with the name under it. */
class Tile {
  readonly element: HTMLElement;
  private readonly face = withAttributes(el("span", "tile-face"), { inert: "" });
  private preview: MarkdownPreview | undefined;
  private picture: Promise<ServedFile | undefined> | undefined;

  constructor(
    private readonly context: ReaderContext,
    readonly attachment: Attachment,
  ) {
    const label = attachmentLabel(attachment);
    const menu = () => attachmentMenu(context, attachment);
    const open = () => context.showAttachment(attachment.id);
    this.element = el(
      "div",
      `tile is-${tileKind(attachment)}`,
      makeButton("tile-key", open, this.face, el("span", "tile-label", label)),
      makeIconButton("More", "more", (event) => context.openMenu(menu(), below(event)), "close-button tile-more"),
    );
    this.element.addEventListener("contextmenu", (event) => {
      consume(event);
      context.openMenu(menu(), { x: event.clientX, y: event.clientY });
    });
    this.fill();
  }

  reload(): void {
    const { card, controller } = this.context;
    if (!this.preview) return;
    controller.loadNote(card.id, this.attachment.id).then(
      (text) => this.preview?.setText(text),
      (error) => console.warn("The note could not be loaded", error),
    );
  }

  dispose(): void {
    this.preview?.dispose();
    this.preview = undefined;
    void this.picture?.then((file) => file?.release());
  }

  private fill(): void {
    const { attachment, face } = this;
    const { card, controller } = this.context;
    const kind = tileKind(attachment);
    if (kind === "note") {
      this.preview = new MarkdownPreview("Nothing written yet.");
      face.append(this.preview.element);
      this.reload();
      return;
    }
    const extension = "name" in attachment ? fileExtension(attachment.name) : "";
    const showIcon = () =>
      face.replaceChildren(makeIcon(attachmentIcon(attachment)), el("span", "tile-type", extension));
    if (kind !== "image" && kind !== "page") {
      showIcon();
      return;
    }
    const image = withAttributes(el("img"), { alt: "", draggable: "false", loading: "lazy", decoding: "async" });
    image.addEventListener("error", showIcon);
    this.picture =
      kind === "image"
        ? controller.loadAttachment(card.id, attachment.id)
        : controller.loadAttachmentPreview(card.id, attachment.id);
    this.picture.then((file) => (file ? face.append(withAttributes(image, { src: file.url })) : showIcon()), showIcon);
  }
}

/** A card's notes and attachments as a grid, which ends with the key for a new note. */
export class AttachmentTiles {
  private readonly summary = el("span", "tiles-summary");
  private readonly grid = el("div", "tiles-grid");
  readonly element = el(
    "section",
    "tiles",
    el("h2", "tiles-title", "Notes and attachments", this.summary),
    this.grid,
    el("p", "tiles-hint", HINT),
  );
  private readonly newNote: HTMLElement;
  private tiles: Tile[] = [];

  constructor(private readonly context: ReaderContext) {
    this.newNote = makeButton("tile-new", context.writeNote, makeIcon("plus"), "Write a note");
    this.grid.append(this.newNote);
    this.cardChanged();
  }

  cardChanged(): void {
    const { context, tiles: before } = this;
    const known = new Map(before.map((tile) => [tile.attachment, tile]));
    this.tiles = sortedAttachments(context.card).map((each) => known.get(each) ?? new Tile(context, each));
    if (this.tiles.length === before.length && this.tiles.every((tile, index) => tile === before[index])) return;
    for (const tile of before) if (!this.tiles.includes(tile)) tile.dispose();
    this.grid.replaceChildren(...this.tiles.map((tile) => tile.element), this.newNote);
    setText(this.summary, notesSummary(context.card));
  }

  reload(): void {
    for (const tile of this.tiles) tile.reload();
  }

  dispose(): void {
    for (const tile of this.tiles) tile.dispose();
  }
}
