import type { ResolutionResult } from "../../model/resolution";
import { domText } from "../dom-text";
import { measured, wordsBasis } from "../facts";
import { countWords } from "../words";
import { type Chapter, chaptersOf, chapterUnits } from "./contents";
import { openEpub } from "./epub";

export async function measureEpub(file: Blob): Promise<ResolutionResult> {
  const book = await openEpub(file);
  const chapters = chaptersOf(book.contents);
  const placed: Chapter<number>[] = [];
  const texts: string[] = [];
  let words = 0;

  for (const path of book.spine) {
    const page = await book.chapter(path);
    if (!page) continue;
    const { text, anchors } = domText(page.documentElement);
    const starts = chapters
      .filter((chapter) => chapter.target.path === path)
      .map((chapter) => ({ chapter, at: anchors.get(chapter.target.fragment ?? "") ?? 0 }))
      .sort((a, b) => a.at - b.at);
    let counted = 0;
    for (const { chapter, at } of starts) {
      words += countWords(text.slice(counted, at));
      counted = at;
      placed.push({ ...chapter, target: words });
    }
    words += countWords(text.slice(counted));
    texts.push(text.replace(/\s{2,}/g, "\n").trim());
  }

  const facts = {
    type: "book" as const,
    title: book.title,
    author: book.author,
    coverBytes: await book.cover().catch(() => undefined),
    units: chapterUnits(placed, words, "words"),
    text: texts.join("\n\n").trim(),
  };
  return measured(facts, wordsBasis(words), "The book has no text to measure");
}
