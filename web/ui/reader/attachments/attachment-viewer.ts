import { UnreadableError } from "../../../content/failure";
import { attachmentLabel, sortedAttachments } from "../../../model/attachments";
import type { Attachment } from "../../../model/card";
import { fileTypeOf } from "../../../model/file-types";
import type { ServedFile } from "../../../store/loaders";
import { TaskTicker } from "../../canvas/near/task-ticker";
import { el, setText, withAttributes } from "../../kit/dom";
import { makeIconButton, makeKey } from "../../kit/keys";
import { openActions } from "../../kit/open-actions";
import { fileView, isViewedType, openElsewhereKey } from "../file-views";
import { LoadingView, MISSING_FILE, notice } from "../loading-view";
import { below, type ReaderContext, type ReaderView, type Step } from "../reader-view";
import { TextView } from "../text/text-view";
import { ViewSlot } from "../view-slot";
import { attachmentMenu, openElsewhere } from "./attachment-actions";
import { attachmentIcon } from "./attachment-tiles";

/** One note or attachment at full size, with the keys that lead to its neighbours. */
export class AttachmentViewer extends ViewSlot {
  readonly attachmentId: string;
  private readonly position = el("span", "reader-count");
  private readonly previous: HTMLButtonElement;
  private readonly next: HTMLButtonElement;

  constructor(
    private readonly context: ReaderContext,
    attachment: Attachment,
    step: (by: Step) => void,
    isNewNote: boolean,
  ) {
    super();
    this.attachmentId = attachment.id;
    this.previous = makeIconButton("Previous (←)", "left", () => step(-1));
    this.next = makeIconButton("Next (→)", "right", () => step(1));
    const openMenu = (event: Event) => {
      // What is being written is finished first, so that removing it can be undone whole.
      if (attachment.kind === "note") this.escape();
      context.openMenu(attachmentMenu(context, attachment), below(event));
    };
    const name = makeIconButton("Options", "chevron", openMenu, "flat viewer-name");
    name.prepend(el("span", "", attachmentLabel(attachment)));
    this.tools.append(name, this.previous, this.position, this.next);
    this.mount(attachment.kind === "note" ? noteView(context, attachment.id, isNewNote) : viewOf(context, attachment));
    this.cardChanged();
  }

  override cardChanged(): void {
    const attachments = sortedAttachments(this.context.card);
    const index = attachments.findIndex(({ id }) => id === this.attachmentId);
    setText(this.position, `${index + 1} of ${attachments.length}`);
    this.previous.disabled = index === 0;
    this.next.disabled = index === attachments.length - 1;
  }
}

function noteView({ card, controller }: ReaderContext, noteId: string, isNew: boolean): ReaderView {
  const ticks = new TaskTicker();
  const file = {
    read: () => controller.loadNote(card.id, noteId),
    write: (text: string) => controller.setNote(card.id, noteId, text),
  };
  const writing = {
    name: "Edit note",
    placeholder: "Write a note in Markdown.",
    change: file.write,
    finish: (text: string) => controller.finishNote(card.id, noteId, text),
    tick: (index: number, shown: string) => ticks.tick(index, shown, file),
  };
  return new TextView({ load: file.read, writing }, isNew);
}

function viewOf(context: ReaderContext, attachment: Exclude<Attachment, { kind: "note" }>): ReaderView {
  const { card, controller, hooks } = context;
  const open = () => openElsewhere(context, attachment);
  const serve = () => controller.loadAttachment(card.id, attachment.id);
  const title = attachmentLabel(attachment);
  if (attachment.kind === "image") return new LoadingView(pictureView(serve(), title), openElsewhereKey(open));
  const type = attachment.kind === "file" ? fileTypeOf(attachment.name) : undefined;
  if (isViewedType(type)) return fileView({ type, serving: serve(), title, openElsewhere: open }, hooks);
  const { browser } = openActions;
  const key =
    attachment.kind === "link"
      ? makeKey({ label: browser.title, icon: browser.icon, onClick: open })
      : openElsewhereKey(open);
  return { element: notice(attachmentIcon(attachment), title, key), dispose() {} };
}

async function pictureView(serving: Promise<ServedFile | undefined>, name: string): Promise<ReaderView> {
  const file = await serving;
  if (!file) throw new UnreadableError(MISSING_FILE);
  const image = withAttributes(el("img"), { src: file.url, alt: name, draggable: "false" });
  await image.decode().catch(() => {
    file.release();
    throw new UnreadableError("The picture is missing or damaged");
  });
  return { element: el("div", "viewer-picture", image), dispose: () => file.release() };
}
