import type { FileType } from "../model/card";
import { type Picture, type ResolutionResult, UnsizedError } from "../model/resolution";
import { UnreadableError } from "./failure";
import { takingTurns } from "./turns";

/** A folder of dropped files would otherwise start a worker or a decoder for each of them at once. */
const inTurn = takingTurns(2);

const KIND_NAMES: Record<FileType, string> = {
  pdf: "a PDF",
  epub: "an EPUB book",
  document: "a Word document",
  text: "a text file",
  audio: "a recording",
  video: "a video",
};

async function measure(file: Blob, type: FileType): Promise<ResolutionResult> {
  switch (type) {
    case "pdf":
      return (await import("./files/measure-pdf")).measurePdf(file);
    case "epub":
      return (await import("./files/measure-epub")).measureEpub(file);
    case "document":
      return (await import("./files/measure-docx")).measureDocx(file);
    case "text":
      return (await import("./files/measure-text")).measureText(file);
    case "audio":
    case "video":
      return (await import("./files/measure-media")).measureMedia(file, type);
  }
}

/** Measures an imported file, reading only what that takes. Every failure has a message fit for the card's face. */
export async function resolveFile(file: Blob, type: FileType): Promise<ResolutionResult> {
  if (file.size === 0) throw new UnreadableError("The file is empty");
  try {
    return await inTurn(() => measure(file, type));
  } catch (error) {
    if (error instanceof UnsizedError || error instanceof UnreadableError) throw error;
    throw new UnreadableError(`The file is damaged or isn't ${KIND_NAMES[type]}`, { cause: error });
  }
}

/** A picture of the first page of a PDF; other files have none. */
export async function filePreview(file: Blob, type: FileType | undefined): Promise<Picture | undefined> {
  if (type !== "pdf") return undefined;
  const { firstPagePicture, withPdf } = await import("./files/pdf");
  return inTurn(() => withPdf(file, firstPagePicture));
}
