/** A book's table of contents: the navigation document of EPUB 3, or the NCX file of EPUB 2. */

import { oneLine } from "../facts";
import type { ContentsEntry } from "./contents";
import { type BookPlace, bookPlace, descendants, hasToken, isNamed } from "./epub-markup";

function children(parent: Element | undefined, ...names: string[]): Element[] {
  return [...(parent?.children ?? [])].filter((child) => names.some((name) => isNamed(child, name)));
}

export function navigationContents(page: Document | undefined, path: string): ContentsEntry<BookPlace>[] {
  const entries = (list: Element | undefined): ContentsEntry<BookPlace>[] =>
    children(list, "li").map((item) => {
      const [label] = children(item, "a", "span", "p");
      const link = label && (isNamed(label, "a") ? label : descendants(label, "a")[0]);
      return {
        title: oneLine(label?.textContent) ?? "",
        target: bookPlace(link?.getAttribute("href"), path),
        children: entries(children(item, "ol", "ul")[0]),
      };
    });
  const navs = descendants(page, "nav");
  const nav = navs.find((candidate) => hasToken(candidate, "epub:type", "toc")) ?? navs[0];
  return entries(nav?.querySelector("ol, ul") ?? undefined);
}

export function ncxContents(ncx: Document | undefined, path: string): ContentsEntry<BookPlace>[] {
  const entries = (parent: Element | undefined): ContentsEntry<BookPlace>[] =>
    children(parent, "navpoint").map((point) => ({
      title: oneLine(children(point, "navlabel")[0]?.textContent) ?? "",
      target: bookPlace(children(point, "content")[0]?.getAttribute("src"), path),
      children: entries(point),
    }));
  return entries(descendants(ncx, "navmap")[0]);
}
