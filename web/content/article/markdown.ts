import TurndownService from "turndown";
import { webAddress } from "../addresses";
import { oneLine } from "../facts";
import { makeBreather } from "../turns";

const STRETCH_CHARACTERS = 4000;
const WRAPPERS = "div, section, article, main";
const BLOCKS = `${WRAPPERS}, p, pre, table, ul, ol, dl, blockquote, figure, h1, h2, h3, h4, h5, h6`;

/** Turndown leaves alone what a GFM reader would take for HTML, an entity or struck-out text. */
class GfmTurndown extends TurndownService {
  override escape(text: string): string {
    return super.escape(text).replace(/<|&(?=#?\w+;)|~(?=~)/g, "\\$&");
  }
}

/** The longest run of backquotes decides the fence, so that no code can close its own block. */
function fencedCode(pre: HTMLElement): string {
  for (const lineBreak of pre.querySelectorAll("br")) lineBreak.replaceWith("\n");
  const code = (pre.textContent ?? "").replace(/^\n+|\s+$/g, "");
  const classes = `${pre.querySelector("code")?.className} ${pre.className}`;
  const language = /\blang(?:uage)?-([\w+#-]+)/.exec(classes)?.[1] ?? "";
  const longestRun = (code.match(/`+/g) ?? []).reduce((longest, run) => Math.max(longest, run.length), 2);
  const fence = "`".repeat(longestRun + 1);
  return `\n\n${fence}${language}\n${code}\n${fence}\n\n`;
}

/** A table that only lays out a page, or holds code or other tables, reads better as its contents one after another. */
function isDataTable(table: HTMLTableElement): boolean {
  if (table.rows.length < 2 || table.querySelector("table, pre")) return false;
  return [...table.rows].some((row) => row.cells.length > 1);
}

function tableMarkdown(table: HTMLTableElement, turndown: TurndownService): string {
  const inline = (element: HTMLElement) => turndown.turndown(element).replace(/\s+/g, " ").replaceAll("|", "\\|");
  const rows = [...table.rows].map((row) =>
    [...row.cells].flatMap((cell) => [inline(cell), ...Array<string>(Math.min(cell.colSpan, 20) - 1).fill("")]),
  );
  const columns = rows.reduce((most, row) => Math.max(most, row.length), 0);
  const [head = [], ...body] = rows;
  const fullHead = Array.from({ length: columns }, (_, index) => head[index] ?? "");
  const lines = [fullHead, fullHead.map(() => "---"), ...body].map((cells) => `| ${cells.join(" | ")} |`);
  return `\n\n${table.caption ? `${inline(table.caption)}\n\n` : ""}${lines.join("\n")}\n\n`;
}

/** A link to a place in the page itself stays one, for the reader to follow there. */
function inPageReference(address: string | undefined, page: string | undefined): string | undefined {
  const [url, home] = [URL.parse(address ?? ""), URL.parse(page ?? "")];
  if (!url || !home || url.hash.length < 2) return undefined;
  home.hash = "";
  return url.href.startsWith(`${home.href}#`) ? url.hash : undefined;
}

function linkMarkdown(text: string, link: HTMLElement, page: string | undefined): string {
  const href = link.getAttribute("href") ?? "";
  const absolute = href.startsWith("mailto:") ? encodeURI(href) : webAddress(href);
  const address = inPageReference(absolute, page) ?? absolute;
  if (!address || !text.trim() || text.includes("\n")) return text;
  return `[${text}](${address.replace(/[()\\]/g, "\\$&")})`;
}

function makeTurndown(page: string | undefined): TurndownService {
  const turndown = new GfmTurndown({
    headingStyle: "atx",
    codeBlockStyle: "fenced",
    bulletListMarker: "-",
    hr: "---",
    emDelimiter: "*",
  });
  return turndown
    .remove(["script", "style", "noscript", "template", "iframe", "audio", "video"])
    .addRule("code", { filter: "pre", replacement: (_, pre) => fencedCode(pre) })
    .addRule("struck", { filter: ["del", "s"], replacement: (text) => `~~${text}~~` })
    .addRule("link", { filter: "a", replacement: (text, link) => linkMarkdown(text, link, page) })
    .addRule("picture", {
      filter: "img",
      replacement: (_, image) =>
        `![${turndown.escape(oneLine(image.getAttribute("alt")) ?? "")}](${image.getAttribute("src")})`,
    })
    .addRule("table", {
      filter: "table",
      replacement: (text, table) =>
        table instanceof HTMLTableElement && isDataTable(table) ? tableMarkdown(table, turndown) : `\n\n${text}\n\n`,
    });
}

/** The content as runs of whole blocks, each short enough to convert between two frames. */
function* stretches(container: Element): Generator<HTMLElement> {
  let stretch = container.ownerDocument.createElement("div");
  let length = 0;
  for (const child of [...container.childNodes]) {
    const childLength = child.textContent?.length ?? 0;
    const isLongWrapper = child instanceof Element && child.matches(WRAPPERS) && childLength > STRETCH_CHARACTERS;
    if (isLongWrapper || (length > STRETCH_CHARACTERS && child instanceof Element && child.matches(BLOCKS))) {
      yield stretch;
      [stretch, length] = [container.ownerDocument.createElement("div"), 0];
    }
    if (isLongWrapper) yield* stretches(child);
    else {
      stretch.append(child);
      length += childLength;
    }
  }
  yield stretch;
}

/**
 * The article under its title. Its pictures must already bear their stored names. Takes `content` apart. Links to
 * places in the page at `address` become links to its headings.
 */
export async function articleMarkdown(content: Element, title: string | undefined, address?: string): Promise<string> {
  const turndown = makeTurndown(address);
  const breathe = makeBreather();
  // Escaped as little as is safe: a preview drops the heading only when it reads exactly like the card's title.
  const blocks = title ? [`# ${title.replace(/<|\](?=\()/g, "\\$&")}`] : [];
  for (const stretch of stretches(content)) {
    await breathe();
    blocks.push(turndown.turndown(stretch));
  }
  return `${blocks.filter(Boolean).join("\n\n")}\n`;
}
