import { gzipSync } from "node:zlib";
import { afterAll, expect, test } from "vitest";
import type { App } from "../../support/app";
import { json, startLoopbackServer } from "../../support/loopback-server";
import { shareApp } from "../../support/use-app";
import { loadShellModules } from "./helpers";

const LONG_TEXT = "é".repeat(500_000);
let hungUp = 0;

const server = await startLoopbackServer({
  "/moved": () => ({ status: 302, headers: { Location: "/long", "Set-Cookie": "visit=1; Max-Age=3600" } }),
  "/long": () => ({ headers: { "Content-Encoding": "gzip", "X-Title": "d\u00e9j\u00e0" }, body: gzipSync(LONG_TEXT) }),
  "/echo": ({ method, headers, body }) => json([method, headers["user-agent"], headers.cookie, body], 999),
  "/empty": () => ({ status: 204 }),
  "/silent": (_request, response) => void response.on("close", () => hungUp++),
  "/endless": (_request, response) => void response.on("close", () => hungUp++).write("more"),
});
afterAll(() => server.close());

let app: App;
shareApp(async (launched) => {
  app = launched;
  await loadShellModules(app);
});

function fetchInPage(url: string, init: { method?: string; headers?: Record<string, string>; body?: string } = {}) {
  const inPage = async (address: string, request: typeof init) => {
    const response = await shell.shellFetch(address, request);
    return { status: response.status, url: response.url, text: await response.text() };
  };
  return app.evaluate(inPage, url, init);
}

test("follows redirects, decodes bodies, sends any header, and keeps cookies over a restart", async () => {
  expect(await fetchInPage(`${server.url}/moved`)).toEqual({ status: 200, url: `${server.url}/long`, text: LONG_TEXT });
  expect(await fetchInPage(`${server.url}/empty`)).toMatchObject({ status: 204, text: "" });
  await app.restart();
  await loadShellModules(app);
  const echo = await fetchInPage(`${server.url}/echo`, { method: "POST", headers: { "User-Agent": "me" }, body: "ü" });
  expect([echo.status, JSON.parse(echo.text)]).toEqual([999, ["POST", "me", "visit=1", "ü"]]);
});

test.each([
  ["file:///etc/passwd", "url not allowed"],
  ["http://", "not a web address"],
  ["http://127.0.0.1:1/", "refused"],
])("fails for %s", (url, reason) => expect(fetchInPage(url)).rejects.toThrow(reason));

test("an abort, before the head or within the body, rejects with its reason and hangs up", async () => {
  for (const path of ["/silent", "/endless"]) {
    await app.evaluate((url) => {
      const controller = new AbortController();
      addEventListener("stop", () => controller.abort(new DOMException("", "TimeoutError")), { once: true });
      const reading = shell.shellFetch(url, { signal: controller.signal }).then((response) => response.text());
      reading.catch((reason) => heard.push(reason.name));
    }, server.url + path);
    await expect.poll(() => server.requests.at(-1)?.url.pathname).toBe(path);
    await app.evaluate(() => dispatchEvent(new Event("stop")));
  }
  await expect.poll(() => app.evaluate(() => heard)).toEqual(["TimeoutError", "TimeoutError"]);
  await expect.poll(() => hungUp).toBe(2);
});
