import { zipSync } from "fflate";
import type { ResolutionResult } from "../../model/resolution";
import { measured, wordsBasis } from "../facts";
import { UnreadableError } from "../failure";
import { readView } from "./bytes";
import type { DocxText } from "./docx-worker";
import { ZipArchive } from "./zip";

const LARGEST_MARKUP_BYTES = 64 * 2 ** 20;
/** Word wraps a document with a password in its older container format, which begins with this. */
const COMPOUND_FILE = 0xd0cf11e0;

/** The document without its pictures, unpacked within our limits: mammoth's own unzipping has none. */
async function markupOnly(file: Blob): Promise<Uint8Array> {
  const zip = await ZipArchive.open(file);
  const paths = zip.paths.filter((path) => /\.(xml|rels)$/i.test(path));
  zip.requireWithin(paths, LARGEST_MARKUP_BYTES);
  const parts: Record<string, Uint8Array> = {};
  for (const path of paths) parts[path] = (await zip.read(path)) ?? new Uint8Array();
  return zipSync(parts, { level: 0 });
}

/** A long document takes mammoth seconds, during which the canvas must keep moving. */
function readInWorker(archive: Uint8Array): Promise<DocxText> {
  const worker = new Worker(new URL("./docx-worker.ts", import.meta.url), { type: "module" });
  return new Promise<DocxText>((resolve, reject) => {
    worker.onmessage = ({ data }: MessageEvent<DocxText | string>) =>
      typeof data === "string" ? reject(new Error(data)) : resolve(data);
    worker.onerror = (event) => reject(new Error(event.message));
    worker.postMessage(archive.buffer, [archive.buffer]);
  }).finally(() => worker.terminate());
}

export async function measureDocx(file: Blob): Promise<ResolutionResult> {
  if ((await readView(file, 0, 4)).getUint32(0) === COMPOUND_FILE) {
    throw new UnreadableError("The file is protected by a password, or in Word's older format");
  }
  const { text, words } = await readInWorker(await markupOnly(file));
  return measured({ text }, wordsBasis(words), "The document has no text to measure");
}
