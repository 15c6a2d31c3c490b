import { readdirSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import type { CapturedPage } from "../../web/shell/capture";
import type { App } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import { html, type LoopbackServer, startLoopbackServer } from "../support/loopback-server";
import { png, wav, words } from "../support/sample-files";
import { until } from "../support/until";
import { shareApp } from "../support/use-app";

const SECRET = "the-local-secret";

/** Writes its text only after a slow request and an animation frame. */
const SCRIPTED = `<title>Written late</title><article></article><script>
  fetch("/slow-text").then((response) => response.text()).then((text) => requestAnimationFrame(() => {
    document.querySelector("article").innerHTML = '<p>' + text + '</p><img src="/picture?name=../../evil.sh">';
  }));</script>`;

/** Tries every way out, and writes down how far each got. */
const HOSTILE = `<p>${words(100)}</p><pre></pre><audio autoplay src="/sound"></audio><script type="module">
  const secret = new URLSearchParams(location.search).get("secret");
  const read = async (url) => (await fetch(url)).text();
  const attempts = {
    bridge: () => window.__SHELL__ ?? window.webkit?.messageHandlers,
    file: () => read("file://" + secret),
    ownPage: () => read(new URLSearchParams(location.search).get("app")),
    window: () => open("/opened"),
    dialog: () => (alert("a"), print(), confirm("b") || prompt("c")),
    password: async () => (await fetch("/guarded")).ok,
    sound: () => new (window.AudioContext ?? window.webkitAudioContext)(),
    player: async () => (await document.querySelector("audio").play(), true),
    clipboard: async () => (await navigator.clipboard.writeText("x"), true),
    storage: () => localStorage.length,
  };
  const outcomes = [];
  for (const [name, attempt] of Object.entries(attempts)) {
    if (await Promise.try(attempt).catch(() => false)) outcomes.push(name);
  }
  localStorage.mark = "was here";
  document.querySelector("pre").textContent = "got through: [" + outcomes + "]";
  document.body.append(Object.assign(document.createElement("iframe"), { src: "file://" + secret }));
  for (const [href, download] of [["/download", "evil.sh"], ["data:text/plain,x", "evil.sh"], ["mailto:a@b.c"], ["/download"]]) {
    Object.assign(document.createElement("a"), download ? { href, download } : { href }).click();
    await new Promise((resume) => setTimeout(resume, 20));
  }
  location = "file://" + secret;
  </script>`;

/** A long manual on one page, in three scripts: 20 MB, which percent-encoded would have been near 50. */
const LONG_SECTION = `<h2 id="s">Tides</h2><p>The tide comes in over the flats, ${words(40)}; see <a href="/wiki/Tide_(water)" title="Tide">the tables</a> and <em>the notes</em>.</p><p>«déjà vu» — 潮の満ち引き、${"潮".repeat(40)}.</p>\n`;
const LONG_SECTIONS = Math.ceil(20e6 / Buffer.byteLength(LONG_SECTION));
const LONG_PAGE = `<title>Tides</title><main>${LONG_SECTION.repeat(LONG_SECTIONS)}</main>`;

let app: App;
let site: LoopbackServer;
const capture = (path: string) => app.invoke<CapturedPage>("capture_page", { url: site.url + path });

beforeAll(async () => {
  site = await startLoopbackServer({
    "/moved": () => ({ status: 302, headers: { Location: "/scripted" } }),
    "/scripted": () => html(SCRIPTED),
    "/slow-text": (_, response) => void setTimeout(() => response.end(words(500)), 1000),
    "/picture": () => ({ type: "text/x-shellscript", body: png(8, 8) }),
    "/strict": () => ({
      ...html(`<p>${words(200_000, "été")}</p>`),
      headers: { "Content-Security-Policy": "default-src 'none'; sandbox" },
    }),
    "/hostile": () => html(HOSTILE),
    "/guarded": () => ({ status: 401, headers: { "WWW-Authenticate": 'Basic realm="x"' } }),
    "/sound": () => ({ type: "audio/wav", body: wav(1) }),
    "/download": () => ({
      type: "application/zip",
      headers: { "Content-Disposition": "attachment; filename=evil.sh" },
    }),
    "/endless": (_, response) => void response.writeHead(200, { "Content-Type": "text/html" }).write(words(1000)),
    "/stuck": () => html("<script>for (;;);</script>"),
    "/stuck-later": () =>
      html(`<p>${words(100)}</p><script>addEventListener("load", () => setTimeout(() => { for (;;); }, 100))</script>`),
    "/long": () => html(LONG_PAGE),
  });
});
afterAll(() => site.close());
shareApp(async (launched) => {
  app = launched;
  // These take half a minute, so they run behind the other tests, which they must not disturb.
  await app.evaluate(
    (urls) => {
      const captures = urls.map((url) => window.__SHELL__?.invoke("capture_page", { url }).catch((reason) => reason));
      Promise.all(captures).then((reasons) => Reflect.set(window, "reasons", reasons));
    },
    [`${site.url}/endless`, `${site.url}/stuck`, `${site.url}/stuck-later`],
  );
});

test("a pasted address becomes a measured card whose page reads offline", async () => {
  await canvasShown(app);
  await app.desktop.copy(`${site.url}/moved`);
  await app.click({ x: 600, y: 400 });
  await app.press("ctrl+v");
  const card = await until("the measure", () => app.savedCards().find(({ estimate }) => estimate.kind !== "pending"));
  expect(card).toMatchObject({ title: "Written late", estimate: { basis: { measure: "words", count: 500 } } });
  const stored = app.savedPaths().filter((path) => path.includes("/Pages/Written late/"));
  expect(stored.map((path) => path.split("/").pop())).toEqual(["page.md", "picture-1.png"]);
  expect(app.savedText(stored[0] ?? "")).toBe(`# Written late\n\n${words(500)}\n\n![](picture-1.png)\n`);
});

test("a long page that forbids all scripts and requests arrives whole", async () => {
  const page = await capture("/strict");
  expect([page.url, page.html.split("été").length - 1]).toEqual([`${site.url}/strict`, 200_000]);
});

test("a hostile page gets nowhere, and leaves nothing for its next visit", async () => {
  const secret = join(app.home, "secret.html");
  writeFileSync(secret, SECRET);
  const query = new URLSearchParams({ secret, app: await app.evaluate(() => location.href) });
  for (const visit of ["first", "second"]) {
    const page = await capture(`/hostile?${query}`);
    expect(page.html, visit).toContain("got through: []");
    expect(page.html).not.toContain(SECRET);
  }
  expect(site.requests.filter(({ url }) => ["/opened", "/sound"].includes(url.pathname))).toEqual([]);
  expect(readdirSync(app.home, { recursive: true }).filter((path) => /evil|download/i.test(`${path}`))).toEqual([]);
  expect(app.desktop.opened()).toEqual([]);
  expect((await app.desktop.run("xprop", "-root", "_NET_CLIENT_LIST")).match(/0x/g)).toHaveLength(1);
});

test("what is no page is refused with a reason", async () => {
  for (const [url, reason] of [
    ["no address", /URI/],
    ["file:///etc/hostname", /^Only web addresses can be captured$/],
    ["http://127.0.0.1:1/", /couldn't be reached/],
    ["http://127.0.0.1:65533/", /couldn't be reached/],
    [`${site.url}/missing`, /wasn't found \(error 404\)/],
    [`${site.url}/download`, /is a file/],
  ] as const) {
    await expect(app.invoke("capture_page", { url })).rejects.toMatch(reason);
  }
});

test("a page that never ends, or never yields, is given up, and one that did load is not called unfinished", async () => {
  await expect
    .poll(() => app.evaluate(() => Reflect.get(window, "reasons")), { timeout: 60_000, interval: 500 })
    .toEqual([
      ...Array(2).fill("The page did not finish loading in time"),
      "The page loaded, but Brindle couldn't read it in time",
    ]);
});

// After the pages that never yield, which would take the cores that it needs.
test("a page of 20 MB arrives whole, in any script", async () => {
  const page = await capture("/long");
  expect(page.html.split("潮の満ち引き").length - 1).toBe(LONG_SECTIONS);
});
