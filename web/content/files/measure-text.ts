import { markdownTitle } from "../../model/markdown";
import type { ResolutionResult } from "../../model/resolution";
import { measured, wordsBasis } from "../facts";
import { countWords } from "../words";
import { markedEncoding, readBytes } from "./bytes";

const READ_BYTES = 2 ** 18;
/** The marks of Markdown that hold a letter or a digit: list numbers, ticked boxes and the language of a fence. */
const WORDLIKE_MARKS = /^[ \t]*(?:(?:\d{1,9}[.)]|[-*+])[ \t]+(?:\[[xX]\])?|(?:```|~~~).*)/gm;

const proseWords = (text: string) => countWords(text.replace(WORDLIKE_MARKS, " ").replaceAll("|", " "));

/** Plain text and Markdown, a stretch at a time. A text that opens with a heading is titled by it. */
export async function measureText(file: Blob): Promise<ResolutionResult> {
  const decoder = new TextDecoder(markedEncoding(await readBytes(file, 0, 2)));
  let title: string | undefined;
  let words = 0;
  let unfinished = "";
  for (let start = 0; start < file.size; start += READ_BYTES) {
    const read = decoder.decode(await readBytes(file, start, READ_BYTES), { stream: true });
    if (read.includes("\0")) throw new Error("binary data");
    if (start === 0 && /^#{1,6} +\S/.test(read.trimStart())) title = markdownTitle(read);
    const end = read.lastIndexOf("\n") + 1 || read.lastIndexOf(" ") + 1 || read.length;
    words += proseWords(unfinished + read.slice(0, end));
    unfinished = read.slice(end);
  }
  return measured({ title }, wordsBasis(words + proseWords(unfinished)), "The file has no words to measure");
}
