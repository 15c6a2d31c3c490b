import { execFileSync } from "node:child_process";
import { mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { basename, dirname, join } from "node:path";
import { strFromU8, unzipSync } from "fflate";
import { JSDOM } from "jsdom";
import { afterAll, expect, test } from "vitest";
import type { Card } from "../../web/model/card";
import { canvasShown } from "../support/canvas-view";
import { launchApp } from "../support/use-app";

/** Manuals that Debian ships, written by nobody here: the measurers have never been tuned to them. */
const MANUAL_PDF = "/usr/share/debian-reference/debian-reference.en.pdf";
const MANUAL_EPUB = "/usr/share/doc/live-manual/epub/live-manual.en.epub";

const scratch = mkdtempSync(join(tmpdir(), "real-files-"));
afterAll(() => rmSync(scratch, { recursive: true, force: true }));

const run = (command: string, ...args: string[]) =>
  execFileSync(command, args, { encoding: "utf8", maxBuffer: 2 ** 28 });

/** The rule a reader would agree with: a word is a run without spaces that holds a letter or a digit. */
const wordsIn = (text: string) => text.split(/\s+/u).filter((piece) => /[\p{L}\p{N}]/u.test(piece)).length;

/** The text of the spine's documents, read with a DOM of its own and with no code of the program. */
function epubText(path: string): string {
  const files = unzipSync(readFileSync(path));
  const parse = (name: string, contentType: string) =>
    new JSDOM(strFromU8(files[name] ?? new Uint8Array()), { contentType }).window.document;
  const xml = (name: string) => parse(name, "application/xml");
  const opfPath = xml("META-INF/container.xml").querySelector("rootfile")?.getAttribute("full-path") ?? "";
  const opf = xml(opfPath);
  const hrefs = new Map(
    [...opf.querySelectorAll("manifest > item")].map((item) => [item.id, item.getAttribute("href")]),
  );
  const folder = dirname(opfPath) === "." ? "" : `${dirname(opfPath)}/`;
  /** Some books list parts of one document as items of their own: the document is read once. */
  const documents = new Set(
    [...opf.querySelectorAll("spine > itemref")].map((ref) => {
      const href = hrefs.get(ref.getAttribute("idref") ?? "") ?? "";
      return decodeURIComponent(folder + href.replace(/#.*/, ""));
    }),
  );
  return [...documents]
    .map((name) => {
      // Not every chapter is well-formed, so each is read as a browser reads a web page.
      const page = parse(name, "text/html");
      for (const hidden of page.querySelectorAll("script, style")) hidden.remove();
      const walker = page.createTreeWalker(page.body ?? page.documentElement, 4);
      const pieces: string[] = [];
      while (walker.nextNode()) pieces.push(walker.currentNode.textContent ?? "");
      return pieces.join(" ");
    })
    .join("\n");
}

/** The numbered chapters ("1. About this manual") among the labels of the book's NCX table of contents. */
function numberedChapters(path: string): number {
  const files = unzipSync(readFileSync(path));
  const ncx = Object.keys(files).find((name) => name.endsWith(".ncx")) ?? "";
  const page = new JSDOM(strFromU8(files[ncx] ?? new Uint8Array()), { contentType: "application/xml" }).window.document;
  return [...page.querySelectorAll("navLabel > text")].filter((label) => /^\d+\.\s/.test(label.textContent ?? ""))
    .length;
}

const seconds = (path: string) =>
  Number(run("ffprobe", "-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", path));

/** Made here, as a camera or a recorder would have made them, so that ffprobe and the program read the same bytes. */
function makeMedia(name: string, ...args: string[]): string {
  const path = join(scratch, name);
  run("ffmpeg", "-v", "error", "-y", ...args, path);
  return path;
}

const TONE = ["-f", "lavfi", "-i", "sine=frequency=330:sample_rate=22050"];
const PATTERN = ["-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25"];
const media = {
  "talk.mp3": ["-t", "600", ...TONE, "-ac", "1", "-b:a", "32k"],
  "talk.opus": ["-t", "600", ...TONE, "-b:a", "16k"],
  "clip.mp4": ["-t", "12.4", ...PATTERN, ...TONE, "-shortest", "-pix_fmt", "yuv420p", "-c:v", "libx264", "-c:a", "aac"],
  "clip.webm": ["-t", "7.7", ...PATTERN, "-c:v", "libvpx", "-b:v", "200k"],
};

test("real manuals measure as an independent count does, with units by their chapters, and media as ffprobe does", async () => {
  const mediaPaths = Object.entries(media).map(([name, args]) => makeMedia(name, ...args));
  const expected: Record<string, { words: number } | { seconds: number }> = {
    [basename(MANUAL_PDF)]: { words: wordsIn(run("pdftotext", "-enc", "UTF-8", MANUAL_PDF, "-")) },
    [basename(MANUAL_EPUB)]: { words: wordsIn(epubText(MANUAL_EPUB)) },
    ...Object.fromEntries(mediaPaths.map((path) => [basename(path), { seconds: seconds(path) }])),
  };

  const app = await launchApp();
  await canvasShown(app);
  await app.dropFiles([MANUAL_PDF, MANUAL_EPUB, ...mediaPaths], { x: 600, y: 400 });
  const isFinal = ({ estimate }: Card) => estimate.kind !== "pending";
  await expect.poll(() => app.savedCards().filter(isFinal).length, { timeout: 60_000 }).toBe(mediaPaths.length + 2);

  const measuredByName = new Map<string, number | string>(
    app.savedCards().map(({ source, estimate }) => {
      const name = source.kind === "file" ? source.originalName : "";
      if (estimate.kind !== "derived") return [name, estimate.kind];
      const { basis } = estimate;
      return [name, basis.measure === "duration" ? basis.seconds : basis.count];
    }),
  );
  const isNear = (given: unknown, wanted: { words: number } | { seconds: number }) =>
    typeof given === "number" &&
    ("words" in wanted ? Math.abs(given - wanted.words) <= wanted.words * 0.05 : Math.abs(given - wanted.seconds) <= 1);
  const off = Object.entries(expected).filter(([name, wanted]) => !isNear(measuredByName.get(name), wanted));
  expect(off.map(([name, wanted]) => ({ name, wanted, measured: measuredByName.get(name) }))).toEqual([]);

  // The manual's contents put its title and a contents entry at the top: its units are the chapters below them.
  const manual = app
    .savedCards()
    .find(({ source }) => source.kind === "file" && source.originalName === basename(MANUAL_EPUB));
  const chapters = numberedChapters(MANUAL_EPUB);
  expect(chapters).toBeGreaterThan(10);
  expect(manual?.units?.length).toBeGreaterThanOrEqual(chapters);
});
