import type { TitleIds } from "../../model/card";
import type { ResolutionResult } from "../../model/resolution";
import { webAddress } from "../addresses";
import { measured, oneLine, pagesBasis, withoutEmpty } from "../facts";
import type { Fetcher } from "../web-fetch";
import { type Answer, lines, positive, records } from "./answers";
import { askService } from "./service";

export interface Book {
  /** Its Open Library work id. */
  work?: string;
  title?: string;
  author?: string;
  year?: number;
  pages?: number;
  coverUrl?: string;
  ids: TitleIds;
}

function readBook(answer: Answer): Book {
  return {
    work: oneLine(answer.work),
    title: oneLine(answer.title),
    author: lines(answer.authors).join(", "),
    year: positive(answer.year),
    pages: positive(answer.pages),
    coverUrl: webAddress(answer.coverUrl),
    ids: withoutEmpty({ isbn13: oneLine(answer.isbn13), isbn10: oneLine(answer.isbn10) }),
  };
}

export async function findBook(by: "work" | "isbn" | "q", value: string, fetcher: Fetcher): Promise<Book> {
  return readBook(await askService("/v1/book", { [by]: value }, fetcher));
}

export async function searchBooks(q: string, fetcher: Fetcher): Promise<Book[]> {
  return records((await askService("/v1/book/search", { q }, fetcher)).results).map(readBook);
}

export function bookResult({ title, author, year, pages, coverUrl, ids }: Book): ResolutionResult {
  const facts = { type: "book" as const, title, author, year, coverUrl, ids };
  return measured(facts, pagesBasis(pages), "The book's page count isn't known");
}
