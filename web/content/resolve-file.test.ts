// @vitest-environment jsdom
import { Blob as NodeBlob } from "node:buffer";
import { describe, expect, test } from "vitest";
import { type Bytes, epub, png, wav, words, xhtml, zip } from "../../tests/support/sample-files";
import type { FileType } from "../model/card";
import { UnsizedError } from "../model/resolution";
import { openEpub } from "./files/epub";
import { resolveFile } from "./resolve-file";
import { countWords } from "./words";

const blob = (content: string | Uint8Array) => new NodeBlob([content]) as Blob;
const inWords = (count: number) => ({ measure: "words", count });

test.each([
  ["Introduction . . . . . . . . 12", 2],
  ["it's well-known — isn't it? (a) *", 5],
  ["今日は図書館で本を読む", 7],
  ["我们喜欢音乐。Linux 很好", 5],
  ["ฉันรักภาษาไทย", 4],
])("counts the words of %s", (text, count) => expect(countWords(text)).toBe(count));

test("a text is counted across its stretches and without its Markdown marks, in either encoding", async () => {
  const text = `# Tide tables\n\n1. one\n- [x] two\n\n|a|b|\n\`\`\`js\n${words(100_000, "café")}\n\`\`\``;
  const expected = { title: "Tide tables", basis: inWords(100_006) };
  expect(await resolveFile(blob(text), "text")).toEqual(expected);
  expect(await resolveFile(blob(Buffer.from(`\ufeff${text}`, "utf16le")), "text")).toEqual(expected);
});

describe("an EPUB book", () => {
  const chapters = {
    "front.xhtml": xhtml(`<p>${words(10)}</p><style>p { color: red }</style>`),
    "text/one two.xhtml": xhtml(`<p>${words(50)}</p><p>${words(50)}</p><h2 id="second">${words(200)}</h2>`),
    "text/loose.xhtml": `<html><head><title/></head><body><p>${words(299)}&nbsp;wo<b>rd</b><br>`,
  };
  const [first, second, third] = ["text/one%20two.xhtml", "text/one%20two.xhtml#second", "./text/loose.xhtml"];
  const link = (title: string, href: string, inner = "") => `<li><a href="${href}">${title}</a>${inner}</li>`;
  const point = (title: string, src: string, inner = "") =>
    `<navPoint><navLabel><text>${title}</text></navLabel><content src="${src}"/>${inner}</navPoint>`;

  test.each([
    { nav: link("Part I", first, `<ol>${link("Ebb", first)}${link("Flow", second)}</ol>`) + link("Slack", third) },
    {
      ncx: point(
        "Tides",
        first,
        point("Part I", first, point("Ebb", first) + point("Flow", second)) + point("Slack", third),
      ),
    },
    {
      ncx:
        point("Table of Contents", "front.xhtml") +
        point(
          "Tides",
          first,
          point("Part I", first, point("Ebb", first) + point("Flow", second)) + point("Slack", third),
        ),
    },
  ])("gives its words, names, cover, and chapters that add up to the whole (%#)", async (contents) => {
    const result = await resolveFile(blob(epub({ chapters, ...contents })), "epub");
    expect(result).toMatchObject({ title: "Tides", author: "Ann Weir", basis: inWords(610) });
    expect(result.coverBytes?.extension).toBe("png");
    expect(result.units).toEqual([
      { title: "Ebb", section: "Part I", basis: inWords(110) },
      { title: "Flow", section: "Part I", basis: inWords(200) },
      { title: "Slack", basis: inWords(300) },
    ]);
  });

  test("tells a reader its order and direction, and leads nowhere outside the archive", async () => {
    const book = await openEpub(blob(epub({ chapters, direction: "rtl", nav: link("Out", "file:///etc/passwd") })));
    expect(book).toMatchObject({ direction: "rtl", contents: [{ title: "Out", target: undefined }] });
    expect(book.spine).toEqual(Object.keys(chapters).map((path) => `OPS/${path}`));
  });

  test("of pictures only keeps its title and cover", async () => {
    const error = await resolveFile(blob(epub({ chapters: { "a.xhtml": xhtml("<img/>") } })), "epub").catch((e) => e);
    expect(error).toBeInstanceOf(UnsizedError);
    expect(Object.keys(error.facts)).toEqual(["type", "title", "author", "coverBytes"]);
  });
});

test("a recording is measured by its content, whatever type it claims", async () => {
  const mislabelled = new NodeBlob([wav(12)], { type: "audio/mpeg" }) as Blob;
  expect(await resolveFile(mislabelled, "audio")).toEqual({ basis: { measure: "duration", seconds: 12 } });
});

describe("a bad file gets a plain reason", () => {
  const book = epub({ chapters: { "a.xhtml": xhtml(words(100)) } });
  const bomb = epub({ chapters: { "a.xhtml": new Uint8Array(8 * 2 ** 20) } });
  const encryption = `<encryption><CipherReference URI="OPS/a.xhtml"/></encryption>`;
  const hex = (text: string) => Buffer.concat([Buffer.from(text.replaceAll(" ", ""), "hex"), Buffer.alloc(500)]);

  function claimingToBeSmall(archive: Bytes): Buffer {
    const bytes = Buffer.from(archive);
    bytes.writeUInt32LE(1000, bytes.lastIndexOf("OPS/a.xhtml") - 46 + 24);
    return bytes;
  }

  test.each<[string, FileType, string | Uint8Array, string]>([
    ["empty", "pdf", "", "The file is empty"],
    ["cut-off book", "epub", book.subarray(0, book.length / 2), "The file is damaged or isn't an EPUB book"],
    ["other zip", "epub", zip({ "a.txt": "a" }), "The file is damaged or isn't an EPUB book"],
    ["zip bomb", "epub", bomb, "too large to open"],
    ["lying zip bomb", "epub", claimingToBeSmall(bomb), "too large to open"],
    ["zip bomb", "document", zip({ "word/document.xml": new Uint8Array(8 * 2 ** 20) }), "too large to open"],
    [
      "protected book",
      "epub",
      epub({ chapters: { "a.xhtml": "x" }, extra: { "META-INF/encryption.xml": encryption } }),
      "copy-protected",
    ],
    ["locked document", "document", hex("d0cf11e0"), "protected by a password"],
    ["picture", "text", png(4, 4), "isn't a text file"],
    ["blank", "text", " \n...\n", "no words"],
    ["cut-off MP4", "video", hex("00000010 66747970 69736f6d 00000000 00100000 6d646174"), "incomplete"],
    ["cut-off Matroska", "video", hex("1a45dfa3 81 00 18538067 10100000"), "incomplete"],
  ])("%s as %s", (_, type, content, reason) => expect(resolveFile(blob(content), type)).rejects.toThrow(reason));
});
