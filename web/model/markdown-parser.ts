/** Everything that needs the full parser. Load it with `import()`, so that it stays out of the start-up bundle. */
import type { Nodes, Root } from "mdast";
import { fromMarkdown } from "mdast-util-from-markdown";
import { gfmFromMarkdown } from "mdast-util-gfm";
import { gfm } from "micromark-extension-gfm";

const UP_TO_BOX = /^(?:[-*+]|\d{1,9}[.)])\s+\[(?=[ xX]\])/;

/** The GFM syntax tree. */
export function parseMarkdown(text: string): Root {
  return fromMarkdown(text, { extensions: [gfm()], mdastExtensions: [gfmFromMarkdown()] });
}

function taskOffsets(node: Nodes): (number | undefined)[] {
  const inner = "children" in node ? node.children.flatMap(taskOffsets) : [];
  return node.type === "listItem" && typeof node.checked === "boolean"
    ? [node.position?.start.offset, ...inner]
    : inner;
}

/** Ticks or clears a task box, counted from 0 in document order. Nothing when the text has no such box. */
export function toggleTask(text: string, index: number): string | undefined {
  const offset = taskOffsets(parseMarkdown(text))[index];
  if (offset === undefined) return undefined;
  // The parser's offsets do not count a byte order mark.
  const start = offset + (text.startsWith("\ufeff") ? 1 : 0);
  const lead = UP_TO_BOX.exec(text.slice(start))?.[0];
  if (!lead) return undefined;
  const box = start + lead.length;
  return `${text.slice(0, box)}${text[box] === " " ? "x" : " "}${text.slice(box + 1)}`;
}
