import { unitsFromContents } from "../../model/contents";
import type { ResultUnit } from "../../model/resolution";

/** A line of a document's table of contents, with the lines under it. A mere heading has no target. */
export interface ContentsEntry<Target> {
  title: string;
  target?: Target;
  children: ContentsEntry<Target>[];
}

export interface Chapter<Target> {
  title: string;
  target: Target;
  section?: string;
}

const PART_TITLE = /^(part|book|volume|teil|partie|parte)\s/i;

/** An entry that leads to the table of contents itself, which nobody reads as a chapter. */
const CONTENTS_TITLE =
  /^(table of contents|contents|toc|inhalt|inhaltsverzeichnis|sommaire|table des matières|índice|indice|contenido|inhoud|innehåll|spis treści|目次|目录)$/i;

/**
 * The level that a person ticks off: below a root that only repeats the title (with at most an entry for the contents
 * beside it), and below parts, which give sections.
 */
export function chaptersOf<Target>(contents: ContentsEntry<Target>[]): Chapter<Target>[] {
  const roots = contents.filter(({ title, children }) => children.length > 0 || !CONTENTS_TITLE.test(title.trim()));
  const [root] = roots;
  if (roots.length === 1 && root?.children.length) return chaptersOf(root.children);
  return contents.flatMap(({ title, target, children }): Chapter<Target>[] => {
    if (target !== undefined && !(PART_TITLE.test(title) && children.length > 1)) return [{ title, target }];
    return children.flatMap((child) =>
      child.target === undefined ? [] : [{ title: child.title, target: child.target, section: title }],
    );
  });
}

/**
 * Units from chapters whose targets are the words or pages before them. The front matter joins the first, so that the
 * units add up to the whole; a document that is all one chapter has none.
 */
export function chapterUnits(chapters: Chapter<number>[], total: number, measure: "words" | "pages"): ResultUnit[] {
  const first = chapters.reduce((least, { target }) => Math.min(least, target), total);
  const entries = chapters.map(({ title, target, section }) => ({
    title,
    section,
    start: target > first ? target : 0,
  }));
  const units = unitsFromContents(entries, total, (from, to) => ({ measure, count: to - from }));
  return units.length > 1 ? units : [];
}
