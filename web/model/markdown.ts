/** What a Markdown text is called and how long it is, read line by line without the parser. */
import { shortened } from "./phrases";

const MAX_TITLE_LENGTH = 120;
const UNTITLED = "Untitled";

const HEADING_MARK = /^#{1,6}(?:\s+|$)/;
const CLOSING_MARKS = /\s#+$/;
const LIST_MARK = /^(?:[-*+]|\d+[.)])\s+(?:\[[ xX]\](?:\s+|$))?/;
const EMPHASIS = /(\*\*|__|\*|_|~~|`)(.+?)\1/g;
const FENCE = /^(?:```|~~~)/;
const RULE = /^(?:---|\*\*\*|___)\s*$/;
/** Never shown, so never a title nor words. An unclosed one runs to the end. */
const HTML_COMMENT = /<!--[\s\S]*?(?:-->|$)/g;

export function wordCount(text: string): number {
  return text.match(/\S+/g)?.length ?? 0;
}

/** The first line that says something, without its marks. */
export function markdownTitle(text: string): string {
  for (const [found] of text.replace(HTML_COMMENT, "").matchAll(/\S.*/g)) {
    const line = found.trim();
    if (line.startsWith("---") || FENCE.test(line)) continue;
    const bare = line.replace(HEADING_MARK, "").replace(CLOSING_MARKS, "").replace(LIST_MARK, "").trim();
    return shortened(bare.replace(EMPHASIS, "$2").replace(EMPHASIS, "$2"), MAX_TITLE_LENGTH) || UNTITLED;
  }
  return UNTITLED;
}

/** Marks of headings, lists, rules, fences and tables are not words. */
export function markdownWords(text: string): number {
  let words = 0;
  for (const [line] of text.replace(HTML_COMMENT, "").matchAll(/\S.*/g)) {
    if (FENCE.test(line) || RULE.test(line)) continue;
    words += wordCount(line.replace(HEADING_MARK, "").replace(LIST_MARK, "").replaceAll("|", " "));
  }
  return words;
}

/** Drops an opening heading that only repeats the card's title. */
export function stripTitleHeading(text: string, title: string): string {
  const heading = /^\s*#{1,6} .*[\r\n]*/.exec(text)?.[0];
  return heading && markdownTitle(heading) === title ? text.slice(heading.length) : text;
}
