import { filePreview } from "../../content/resolve-file";
import { newFileAttachment, withPreview } from "../../model/attachments";
import type { Attachment } from "../../model/card";
import { fileTypeOf } from "../../model/file-types";
import { previewPath } from "../../store/layout";
import { type CaptureContext, liveCard } from "./context";

/** Stores the files in the card's attachment folder and attaches them in one step: all of them, or none and no file left behind. */
export async function attachFiles(context: CaptureContext, cardId: string, files: readonly File[]): Promise<void> {
  const { app, store, reportError } = context;
  const canvasId = context.currentCanvasId();
  const card = liveCard(context, canvasId, cardId);
  if (!card) return;
  const folder = await store.attachmentFolderFor(canvasId, card);
  const written: string[] = [];

  async function storeFile(file: File): Promise<Attachment> {
    const path = await store.freeFilePath(canvasId, folder, file.name);
    const attachment = newFileAttachment(file.name, () => path);
    written.push(path);
    await store.writeAsset(canvasId, path, file);
    const type = fileTypeOf(file.name);
    const picture = type && (await filePreview(file, type).catch(() => undefined));
    if (!picture) return attachment;
    const preview = previewPath(cardId, attachment.id, picture.extension);
    written.push(preview);
    await store.writeAsset(canvasId, preview, picture.bytes);
    return withPreview(attachment, preview);
  }

  const outcomes = await Promise.allSettled(files.map(storeFile));
  const attachments = outcomes.flatMap((outcome) => (outcome.status === "fulfilled" ? [outcome.value] : []));
  const failure = outcomes.find((outcome) => outcome.status === "rejected");
  if (failure) reportError(failure.reason);
  if (!failure && liveCard(context, canvasId, cardId)) app.attach(cardId, attachments);
  else await Promise.all(written.map((path) => store.removeAsset(canvasId, path).catch(reportError)));
}
