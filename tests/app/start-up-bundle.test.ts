import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";

const ASSETS = join(import.meta.dirname, "../../dist/assets");

/** A text that each library holds and that survives minifying. */
const HEAVY_LIBRARIES = {
  "pdf.js": "PDFWorker",
  mammoth: "extractRawText",
  Readability: "_grabArticle",
  Turndown: "linkReferenceStyle",
  CodeMirror: "cm-announced",
  "music-metadata": "CouldNotDetermineFileTypeError",
  fflate: "invalid length/literal",
};

const code = (chunk: string) => readFileSync(join(ASSETS, chunk), "utf8");

function librariesIn(chunks: Iterable<string>): string[] {
  const all = [...chunks].map(code).join();
  return Object.entries(HEAVY_LIBRARIES).flatMap(([name, mark]) => (all.includes(mark) ? [name] : []));
}

test("no window loads a heavy library before its first frame", () => {
  const chunks = readdirSync(ASSETS).filter((name) => name.endsWith(".js"));
  const atStart = new Set(chunks.filter((name) => /^(index|main-view|pop-out-window|focus-pad-window)-/.test(name)));
  expect(atStart.size).toBe(4);
  for (const chunk of atStart) {
    for (const [, imported = ""] of code(chunk).matchAll(/(?:from|import)\s*["'`]\.\/([^"'`]+)/g))
      atStart.add(imported);
  }
  expect(librariesIn(chunks)).toEqual(Object.keys(HEAVY_LIBRARIES));
  expect(librariesIn(atStart)).toEqual([]);
});
