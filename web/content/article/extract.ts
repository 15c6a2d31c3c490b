import { Readability } from "@mozilla/readability";
import type { Facts } from "../../model/resolution";
import type { CapturedPage } from "../../shell/capture";
import { webAddress } from "../addresses";
import { oneLine, withoutEmpty } from "../facts";
import { takeManual } from "./manual";

/** Readability works on the page's one thread, so its time is the time for which the canvas stands still. */
const LIMITS = { elements: 60_000, summedDepths: 750_000 };

export interface Article {
  facts: Facts;
  /** In an inert document. Its links and pictures have absolute addresses. */
  content: Element;
  /** Against which the addresses were resolved. */
  address: string;
}

/** The parsed document has our own address, against which nothing of the page may be resolved. */
function setBase(page: Document, url: string): string {
  const address = webAddress(page.querySelector("base[href]")?.getAttribute("href"), url) ?? url;
  const base = page.createElement("base");
  base.href = address;
  page.head.prepend(base);
  return address;
}

/** Readability reads an element's text again for each of its ancestors, so depth costs as much as size. */
function isTooLarge(page: Document): boolean {
  const elements = page.querySelectorAll("*");
  if (elements.length > LIMITS.elements) return true;
  const depths = new Map<Element | null, number>();
  for (const element of elements) depths.set(element, (depths.get(element.parentElement) ?? 0) + 1);
  return [...depths.values()].reduce((sum, depth) => sum + depth) > LIMITS.summedDepths;
}

export function extractArticle({ url, html }: CapturedPage): Article {
  const page = new DOMParser().parseFromString(html, "text/html");
  if (isTooLarge(page)) throw new Error("The page is too large to save");
  const base = setBase(page, url);
  const cover = page.querySelector("meta[property='og:image'], meta[name='twitter:image']")?.getAttribute("content");
  const pageTitle = page.title;

  const manual = takeManual(page, base);
  const article = new Readability(page, { keepClasses: true, serializer: (node) => node }).parse();
  return {
    facts: withoutEmpty({
      title: oneLine(article?.title) ?? oneLine(pageTitle),
      author: oneLine(article?.byline)?.replace(/^by /i, ""),
      year: new Date(article?.publishedTime ?? Number.NaN).getUTCFullYear() || undefined,
      coverUrl: webAddress(cover, base),
    }),
    content: manual ?? (article?.content instanceof Element ? article.content : page.createElement("div")),
    address: base,
  };
}
