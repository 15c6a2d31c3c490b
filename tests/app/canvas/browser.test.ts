import { existsSync, readdirSync, readFileSync } from "node:fs";
import { extname, join, resolve } from "node:path";
import { expect, onTestFinished, test } from "vitest";
import { Desktop } from "../../support/desktop";
import { html, json, startLoopbackServer } from "../../support/loopback-server";

const BUILT_PAGE = resolve(import.meta.dirname, "../../../dist");
const TYPES: Record<string, string> = { ".js": "text/javascript", ".css": "text/css", ".svg": "image/svg+xml" };

/** The plain browser that comes with the web engine. */
const BROWSER = readdirSync("/usr/lib")
  .map((folder) => join("/usr/lib", folder, "webkit2gtk-4.1/MiniBrowser"))
  .find(existsSync);

/** Added to the page: keeps telling the server what shows, and which files the browser's database holds. */
const PROBE = `<script>setInterval(() => {
  const shown = [...document.querySelectorAll(".switcher-name, .near-card, .md-field")];
  const report = (paths) => fetch("/probe", {
    method: "POST",
    body: JSON.stringify([document.hasFocus(), shown.map((each) => each.className + each.textContent), paths]),
  });
  if (shown.length > 0) indexedDB.open("brindle-dev").onsuccess = ({ target: { result: database } }) => {
    const [name] = database.objectStoreNames;
    database.transaction(name).objectStore(name).getAll().onsuccess = ({ target }) => report(target.result);
    database.close();
  };
}, 100)</script>`;

test("in an ordinary browser a written card is kept in IndexedDB, and is there after a reload", async () => {
  const server = await startLoopbackServer({
    "/": () => html(readFileSync(join(BUILT_PAGE, "index.html"), "utf8") + PROBE),
    "/probe": () => json(null),
    "/*": ({ url }) => ({ type: TYPES[extname(url.pathname)], body: readFileSync(join(BUILT_PAGE, url.pathname)) }),
  });
  const desktop = await Desktop.start();
  onTestFinished(() => desktop.stop().then(server.close));
  const probed = () => server.requests.findLast(({ url }) => url.pathname === "/probe")?.body;
  const xdotool = (...args: string[]) => desktop.run("xdotool", ...args);

  desktop.spawn(BROWSER ?? "MiniBrowser", ["--geometry=1600x1000", server.url]);
  await expect.poll(probed).toContain("My canvas");
  await xdotool("mousemove", "800", "500", "click", "1");
  await expect.poll(probed).toMatch(/^\[true/);
  await xdotool("key", "n");
  await expect.poll(probed).toContain("md-field");
  await xdotool("type", "Shopping");
  await xdotool("key", "Escape");
  await expect.poll(probed).toMatch(/\\"path\\": \\"Notes\/Shopping.md/);

  await xdotool("key", "F5");
  await expect.poll(() => server.requests.filter(({ url }) => url.pathname === "/")).toHaveLength(2);
  server.requests.length = 0;
  await expect.poll(probed).toMatch(/^\[true.*My canvas/);
  await xdotool("key", "f");
  await expect.poll(probed).toMatch(/near-card[^"]*Shopping/);
});
