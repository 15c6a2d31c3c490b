type MarkdownParser = typeof import("../../../model/markdown-parser");

let loaded: MarkdownParser | undefined;

/** The Markdown parser is too heavy for the start-up bundle, so it is fetched when a text is first shown. */
export async function loadMarkdownParser(): Promise<MarkdownParser> {
  loaded ??= await import("../../../model/markdown-parser");
  return loaded;
}

/** The parser, once it has been fetched. */
export function loadedMarkdownParser(): MarkdownParser | undefined {
  return loaded;
}
