// @vitest-environment jsdom
import { Blob as NodeBlob } from "node:buffer";
import { expect, test, vi } from "vitest";
import { png, words } from "../../../tests/support/sample-files";
import { coverExtension } from "../pictures";
import { resolveArticle } from "./resolve-article";

vi.stubGlobal("Blob", NodeBlob);

const PAGE = "https://tides.example/log/one";
const filler = `<p>${words(200)}</p>`;

async function capture(body: string, head = "") {
  const asked: string[] = [];
  const result = await resolveArticle(PAGE, async (url) => {
    asked.push(url);
    if (url === PAGE) return new Response(`<title>The turn of the tide</title>${head}<body>${body}`);
    if (url.includes("missing")) return new Response(png(2, 2), { status: 404 });
    return new Response(url.includes("fake") ? "<html>#!/bin/sh" : png(2, 2));
  });
  return { ...result, markdown: result.page?.markdown, asked };
}

test("the article is kept as Markdown, without the site around it", async () => {
  const { markdown, ...result } = await capture(
    `<nav><a href="/">Home</a></nav><article>${filler}<h2>Heights</h2>
      <p>See <a href="../tables(1)">the tables</a> and <a href="#heights">above</a>.</p>
      <table><tr><th>Port</th><th>Range</th></tr><tr><td>A|B</td><td><em>4</em></td></tr></table>
      <pre class="language-sh">echo \`\`\`\n  tide</pre></article><footer>Imprint</footer>`,
    `<meta name="author" content="Ann Weir"><meta property="og:image" content="/front.png">`,
  );
  expect(result).toMatchObject({
    title: "The turn of the tide",
    author: "Ann Weir",
    coverUrl: "https://tides.example/front.png",
    basis: { measure: "words", count: 212 },
  });
  expect(markdown?.split("\n\n")).toEqual([
    "# The turn of the tide",
    words(200),
    "## Heights",
    "See [the tables](https://tides.example/tables\\(1\\)) and [above](#heights).",
    "| Port | Range |\n| --- | --- |\n| A\\|B | *4* |",
    "````sh\necho ```\n  tide\n````\n",
  ]);
});

test("a manual keeps every section, while the sections beside an article stay out", async () => {
  const section = (id: string, inner: string) => `<section id="${id}"><h2>${id}</h2>${inner}</section>`;
  const note = `<div class="note"><table><tr><td><img src="i.png"></td><td>${words(9)}</td></tr></table></div>`;
  const manual = await capture(
    `<nav>Next</nav><div>${section("one", filler.repeat(9))}${section("two", note)}${section("three", note)}</div>`,
  );
  expect(manual).toMatchObject({ title: "The turn of the tide", basis: { count: 1821 } });
  expect(manual.markdown?.match(/salt|## \w+/g)).toHaveLength(1821);
  expect(manual.asked).toContain("https://tides.example/log/i.png");

  const teasers = ["a", "b", "c"].map((id) => section(id, `<a href="/${id}">${words(20)}</a>`)).join("");
  expect((await capture(`<article>${filler}</article><div>${teasers}</div>`)).basis).toMatchObject({ count: 200 });
});

test("a page chooses neither the names of its pictures nor anything that could act", async () => {
  const { markdown, page, asked, coverUrl } = await capture(
    `<article>${filler}<p><img src="a%2F..%2F..%2Fpage.md" alt="x](y"><img src="a%2F..%2F..%2Fpage.md">
      <img src="file:///etc/passwd"><img src="/fake.png"><img src="/missing.png">
      <a href="file:///etc/passwd">one</a> <a href="javascript:alert(1)">two</a> &lt;script&gt; ![](../x)</p></article>`,
    `<meta property="og:image" content="file:///etc/passwd">`,
  );
  expect(page?.images.map((image) => image.name)).toEqual(["picture-1.png"]);
  expect(markdown?.split("\n\n")[2]?.replace(/ +/g, " ")).toBe(
    "![x\\](y](picture-1.png)![](picture-1.png) one two \\<script> !\\[\\](../x)\n",
  );
  expect(asked.filter((url) => !url.startsWith("https://tides.example/"))).toEqual([]);
  expect(coverUrl).toBeUndefined();
});

test("a page nested so deeply that it would stall the canvas is refused", () =>
  expect(capture(`${"<div>salt ".repeat(500)}${"</div>".repeat(500)}`.repeat(7))).rejects.toThrow("too large"));

test("a page without text keeps its title", () =>
  expect(capture("<p>Loading…</p>")).rejects.toMatchObject({
    name: "PageWithoutTextError",
    facts: { title: "The turn of the tide" },
  }));

test.each([
  ["image/svg+xml; charset=utf-8", "https://a.example/b.png", "svg"],
  ["application/octet-stream", "https://a.example/b.WEBP?size=2.png", "webp"],
  [null, "https://a.example/b.exe", "jpg"],
])("a cover of type %s at %s is stored as %s", (type, url, extension) =>
  expect(coverExtension(type, url)).toBe(extension),
);
