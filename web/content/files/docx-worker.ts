/** Takes the bytes of a DOCX file and answers a `DocxText`, or the text of the error. */

import mammoth from "mammoth";
import { countWords } from "../words";

export interface DocxText {
  text: string;
  words: number;
}

self.onmessage = async ({ data }: MessageEvent<ArrayBuffer>) => {
  try {
    const text = (await mammoth.extractRawText({ arrayBuffer: data })).value.trim();
    self.postMessage({ text, words: countWords(text) } satisfies DocxText);
  } catch (error) {
    self.postMessage(String(error));
  }
};
