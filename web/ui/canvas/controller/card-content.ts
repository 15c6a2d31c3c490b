import { addAttachments, noteAttachment, previewOf, withoutAttachment } from "../../../model/attachments";
import type { Attachment, Card } from "../../../model/card";
import { documentPath, textPath } from "../../../model/card-open";
import type { HistoryEntry } from "../../../store/history";
import { draftNotePath } from "../../../store/layout";
import type { ContentFile, FileServer, MediaLoader, ServedFile, TextLoader } from "../../../store/loaders";
import { markFeature } from "../../../update/usage-marks";
import { TaskTicker } from "../near/task-ticker";
import type { Board } from "./board";
import type { CanvasEvents } from "./canvas-events";
import type { CardUpdates } from "./card-updates";
import type { Steps } from "./steps";

type ContentEvents = Pick<
  CanvasEvents,
  "contentChange" | "contentFinish" | "attachmentPurge" | "noteChange" | "noteFinish"
>;

/** The texts, notes and files behind the cards. Without the card or the loader, every answer is empty. */
export class CardContent {
  texts: TextLoader | undefined;
  media: MediaLoader | undefined;
  files: FileServer | undefined;
  private readonly ticks = new TaskTicker();
  private freshNote: { noteId: string; step: HistoryEntry | undefined } | undefined;

  constructor(
    private readonly board: Board,
    private readonly updates: CardUpdates,
    private readonly steps: Steps,
    private readonly events: ContentEvents,
    private readonly reloadFace: (id: string) => void,
  ) {}

  async loadText(id: string): Promise<string> {
    const card = this.board.get(id);
    return (card && (await this.texts?.content(card))) ?? "";
  }

  async fileOfText(id: string, reference: string): Promise<ContentFile | undefined> {
    const card = this.board.get(id);
    return card && this.texts?.file(card, reference);
  }

  setText(id: string, text: string): void {
    const card = this.board.get(id);
    if (!card) return;
    this.events.contentChange.emit(card, text);
    this.reloadFace(id);
  }

  finishText(id: string, text: string): void {
    const card = this.board.get(id);
    if (card) this.events.contentFinish.emit(card, text);
  }

  async tickTask(id: string, taskIndex: number, shown: string): Promise<string> {
    const card = this.board.get(id);
    if (!card || !textPath(card)) return shown;
    const file = { read: () => this.loadText(id), write: (text: string) => this.setText(id, text) };
    return this.ticks.tick(taskIndex, shown, file).catch(() => shown);
  }

  async loadMedia(id: string): Promise<ServedFile | undefined> {
    const card = this.board.get(id);
    return card && this.media?.(card);
  }

  loadDocument(id: string): Promise<ServedFile | undefined> {
    const card = this.board.get(id);
    return this.serve(card && documentPath(card));
  }

  loadAttachment(id: string, attachmentId: string): Promise<ServedFile | undefined> {
    const attachment = this.attachmentOf(id, attachmentId);
    return this.serve(attachment?.kind === "link" ? undefined : attachment?.path);
  }

  loadAttachmentPreview(id: string, attachmentId: string): Promise<ServedFile | undefined> {
    const attachment = this.attachmentOf(id, attachmentId);
    return this.serve(attachment && previewOf(attachment));
  }

  attach(id: string, attachments: Attachment[]): void {
    const stored = this.updates.edit(id, (card) => addAttachments(card, attachments), "attach");
    if (stored && attachments.some(({ kind }) => kind !== "note")) markFeature("attachment");
  }

  removeAttachment(id: string, attachmentId: string): void {
    const action = this.attachmentOf(id, attachmentId)?.kind === "note" ? "remove-note" : "remove-attachment";
    this.updates.edit(id, (card) => withoutAttachment(card, attachmentId), action);
  }

  addNote(id: string): string | undefined {
    const note = noteAttachment((noteId) => draftNotePath(id, noteId), new Date());
    if (!this.updates.edit(id, (card) => addAttachments(card, [note]), "add-note")) return undefined;
    this.freshNote = { noteId: note.id, step: this.steps.history.last };
    return note.id;
  }

  async loadNote(id: string, noteId: string): Promise<string> {
    const note = this.noteOf(id, noteId);
    return (note && (await this.texts?.note(note.card, note.path))) ?? "";
  }

  setNote(id: string, noteId: string, text: string): void {
    const note = this.noteOf(id, noteId);
    if (note) this.events.noteChange.emit(note.path, text);
  }

  /** A blank note is removed; one that was only just added leaves no step and no file. */
  finishNote(id: string, noteId: string, text: string): void {
    const note = this.noteOf(id, noteId);
    if (!note) return;
    const { history } = this.steps;
    if (text.trim() !== "") {
      this.events.noteChange.emit(note.path, text);
      markFeature("note");
      this.events.noteFinish.emit(note.card, note.path, text);
    } else if (this.freshNote?.noteId === noteId && this.freshNote.step === history.last) {
      this.freshNote = undefined;
      history.dropLast();
      this.updates.update(withoutAttachment(note.card, noteId));
      this.events.attachmentPurge.emit([note.path]);
    } else {
      this.removeAttachment(id, noteId);
    }
  }

  private attachmentOf(id: string, attachmentId: string): Attachment | undefined {
    return this.board.get(id)?.attachments?.find((attachment) => attachment.id === attachmentId);
  }

  private noteOf(id: string, noteId: string): { card: Card; path: string } | undefined {
    const card = this.board.get(id);
    const note = this.attachmentOf(id, noteId);
    return card && note?.kind === "note" ? { card, path: note.path } : undefined;
  }

  private async serve(path: string | undefined): Promise<ServedFile | undefined> {
    return path ? this.files?.(path) : undefined;
  }
}
