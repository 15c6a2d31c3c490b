import type { PDFDocumentProxy } from "pdfjs-dist";
import { isRecord } from "../../model/checks";
import type { ResolutionResult } from "../../model/resolution";
import { measured, oneLine, pagesBasis, wordsBasis } from "../facts";
import { countWords } from "../words";
import { type Chapter, chaptersOf, chapterUnits } from "./contents";
import { firstPagePicture, type PdfPlace, pdfContents, pdfPlace, withPdf } from "./pdf";

/** A scan often carries a stamp or a page number as text, which says nothing about its length. */
const FEWEST_WORDS_PER_PAGE = 5;
/** What programs put in the place of a title that the author never gave. */
const PLACEHOLDER_TITLE = /^(untitled|microsoft \w+ - |document\d*$)|\.(pdf|docx?|odt|tex|dvi|indd|qxd|pptx?|rtf)$/i;

interface Line {
  text: string;
  /** The height of its baseline on the page. */
  y: number;
  words: number;
}

const sumOfWords = (lines: Line[]) => lines.reduce((sum, line) => sum + line.words, 0);

/** A word that is hyphenated across two lines stays one word. */
async function readLines(pdf: PDFDocumentProxy, pageNumber: number): Promise<Line[]> {
  const page = await pdf.getPage(pageNumber);
  const { items } = await page.getTextContent();
  page.cleanup();
  const lines: Line[] = [];
  let open: Line | undefined;
  for (const item of items) {
    if (!("str" in item)) continue;
    if (!open) {
      open = { text: "", y: item.transform[5], words: 0 };
      lines.push(open);
    }
    open.text += item.str;
    if (item.hasEOL && !/\p{L}[-\u00ad]$/u.test(open.text)) open = undefined;
  }
  for (const line of lines) line.words = countWords(line.text);
  return lines;
}

async function readNames(pdf: PDFDocumentProxy): Promise<{ title?: string; author?: string }> {
  const { info, metadata } = await pdf.getMetadata();
  const stated = isRecord(info) ? info : {};
  const title = oneLine(stated.Title) ?? oneLine(metadata?.get("dc:title"));
  return { title: title && !PLACEHOLDER_TITLE.test(title) ? title : undefined, author: oneLine(stated.Author) };
}

async function placedChapters(pdf: PDFDocumentProxy, startOf: (place: PdfPlace) => number): Promise<Chapter<number>[]> {
  const placed: Chapter<number>[] = [];
  for (const chapter of chaptersOf(await pdfContents(pdf))) {
    const place = await pdfPlace(pdf, chapter.target);
    if (place) placed.push({ ...chapter, target: startOf(place) });
  }
  return placed;
}

async function measureDocument(pdf: PDFDocumentProxy): Promise<ResolutionResult> {
  const pages: { lines: Line[]; wordsBefore: number }[] = [];
  let words = 0;
  for (let number = 1; number <= pdf.numPages; number++) {
    const lines = await readLines(pdf, number);
    pages.push({ lines, wordsBefore: words });
    words += sumOfWords(lines);
  }
  const facts = { ...(await readNames(pdf)), coverBytes: await firstPagePicture(pdf).catch(() => undefined) };

  if (words < pdf.numPages * FEWEST_WORDS_PER_PAGE) {
    const units = chapterUnits(await placedChapters(pdf, (place) => place.pageIndex), pdf.numPages, "pages");
    return measured({ ...facts, units }, pagesBasis(pdf.numPages), "The PDF has no pages");
  }
  const wordsBefore = ({ pageIndex, top = Infinity }: PdfPlace) => {
    const page = pages[pageIndex];
    return page ? page.wordsBefore + sumOfWords(page.lines.filter((line) => line.y > top)) : words;
  };
  const units = chapterUnits(await placedChapters(pdf, wordsBefore), words, "words");
  const text = pages.map((page) => page.lines.map((line) => line.text).join("\n")).join("\n\n");
  return measured({ ...facts, units, text }, wordsBasis(words), "The PDF has no pages");
}

/** Its words, or its pages when it has no text. */
export function measurePdf(file: Blob): Promise<ResolutionResult> {
  return withPdf(file, measureDocument);
}
