import { domText } from "../../../content/dom-text";
import type { Epub } from "../../../content/files/epub";
import { countWords } from "../../../content/words";
import { clampShare } from "../../../model/progress";

/** A chapter by its index in the reading order, and the share of it that lies behind. */
export interface ChapterPlace {
  index: number;
  share: number;
}

/**
 * Between places in a book and the share of it that is read. Chapters weigh their words, as the card's units do; one
 * without any weighs a single word, so that a book of pictures goes by its pages.
 */
export class BookScale {
  /** Where each chapter begins, and then 1. */
  private readonly starts = [0];

  constructor(chapterWords: number[]) {
    const weights = chapterWords.map((words) => words || 1);
    const total = weights.reduce((sum, weight) => sum + weight, 0);
    let before = 0;
    for (const weight of weights) {
      before += weight;
      this.starts.push(before / total);
    }
  }

  static async of(book: Epub): Promise<BookScale> {
    const words: number[] = [];
    for (const path of book.spine) {
      const page = await book.chapter(path).catch(() => undefined);
      words.push(page ? countWords(domText(page.documentElement).text) : 0);
    }
    return new BookScale(words);
  }

  shareAt({ index, share }: ChapterPlace): number {
    const [from = 0, to = 1] = this.starts.slice(index, index + 2);
    return share >= 1 ? to : from + share * (to - from);
  }

  placeAt(share: number): ChapterPlace {
    const index = this.starts.slice(0, -1).findLastIndex((start) => start <= share);
    const [from = 0, to = 1] = this.starts.slice(index, index + 2);
    return { index, share: clampShare((share - from) / (to - from)) };
  }
}
