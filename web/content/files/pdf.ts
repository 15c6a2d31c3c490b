/** Opening a PDF with pdf.js. Import this module dynamically: it brings the library with it. */

import {
  GlobalWorkerOptions,
  getDocument,
  PDFDataRangeTransport,
  type PDFDocumentProxy,
  VerbosityLevel,
} from "pdfjs-dist";
import workerUrl from "pdfjs-dist/build/pdf.worker.min.mjs?url";
import type { Picture } from "../../model/resolution";
import { oneLine } from "../facts";
import { UnreadableError } from "../failure";
import { readBytes } from "./bytes";
import type { ContentsEntry } from "./contents";

GlobalWorkerOptions.workerSrc = workerUrl;

const RANGE_BYTES = 2 ** 20;
const COVER = { longestSide: 900, quality: 0.85 };

/** Hands pdf.js the stretches it asks for, so that the pictures of a large scan are read only when drawn. */
class BlobRanges extends PDFDataRangeTransport {
  constructor(
    private readonly file: Blob,
    private readonly failed: () => void,
  ) {
    super(file.size, null);
  }

  override requestDataRange(begin: number, end: number): void {
    readBytes(this.file, begin, end - begin).then((bytes) => this.onDataRange(begin, bytes), this.failed);
  }
}

/** The caller ends the document, and its worker, with `closePdf`. */
export async function openPdf(file: Blob): Promise<PDFDocumentProxy> {
  const data = (folder: string) => new URL(`/pdfjs/${folder}/`, location.href).href;
  const task = getDocument({
    range: new BlobRanges(file, () => void task.destroy()),
    rangeChunkSize: RANGE_BYTES,
    disableAutoFetch: true,
    disableStream: true,
    cMapUrl: data("cmaps"),
    standardFontDataUrl: data("standard_fonts"),
    iccUrl: data("iccs"),
    wasmUrl: data("wasm"),
    useWorkerFetch: true,
    verbosity: VerbosityLevel.ERRORS,
  });
  try {
    return await task.promise;
  } catch (error) {
    await task.destroy();
    const locked = error instanceof Error && error.name === "PasswordException";
    throw locked ? new UnreadableError("The file is protected by a password") : error;
  }
}

export function closePdf(pdf: PDFDocumentProxy): Promise<void> {
  return pdf.loadingTask.destroy();
}

export async function withPdf<Value>(file: Blob, use: (pdf: PDFDocumentProxy) => Promise<Value>): Promise<Value> {
  const pdf = await openPdf(file);
  try {
    return await use(pdf);
  } finally {
    await closePdf(pdf);
  }
}

export interface PdfPlace {
  /** From 0. */
  pageIndex: number;
  /** The height on the page in PDF units, which grow upwards; nothing for the page as a whole. */
  top?: number;
}

type Outline = Awaited<ReturnType<PDFDocumentProxy["getOutline"]>>;

/** Where an outline entry or a link leads; nothing when it leads nowhere in this document. */
export async function pdfPlace(pdf: PDFDocumentProxy, destination: unknown): Promise<PdfPlace | undefined> {
  try {
    const explicit = typeof destination === "string" ? await pdf.getDestination(destination) : destination;
    if (!Array.isArray(explicit)) return undefined;
    const [page, fit, first, second] = explicit;
    const top = { XYZ: second, FitH: first, FitBH: first }[String(fit?.name)];
    const pageIndex = typeof page === "number" ? page : await pdf.getPageIndex(page);
    return { pageIndex, top: typeof top === "number" ? top : undefined };
  } catch {
    return undefined;
  }
}

/** The outline, with destinations for `pdfPlace` as its targets. Empty when there is none or it is damaged. */
export async function pdfContents(pdf: PDFDocumentProxy): Promise<ContentsEntry<unknown>[]> {
  const entries = (outline: Outline | null): ContentsEntry<unknown>[] =>
    (outline ?? []).map((item) => ({
      title: oneLine(item.title) ?? "",
      target: item.dest ?? undefined,
      children: entries(item.items),
    }));
  return entries(await pdf.getOutline().catch(() => null));
}

export async function firstPagePicture(pdf: PDFDocumentProxy): Promise<Picture | undefined> {
  const page = await pdf.getPage(1);
  const { width, height } = page.getViewport({ scale: 1 });
  const viewport = page.getViewport({ scale: COVER.longestSide / Math.max(width, height) });
  const canvas = document.createElement("canvas");
  canvas.width = Math.ceil(viewport.width);
  canvas.height = Math.ceil(viewport.height);
  // Drawing for display waits for animation frames, which a hidden window never gets.
  await page.render({ canvas, viewport, intent: "print" }).promise;
  const picture = await new Promise<Blob | null>((done) => canvas.toBlob(done, "image/jpeg", COVER.quality));
  return picture ? { bytes: new Uint8Array(await picture.arrayBuffer()), extension: "jpg" } : undefined;
}
