import { realpathSync } from "node:fs";
import { expect, test } from "vitest";
import { type App, EXECUTABLE } from "../../support/app";
import type { AppWindow } from "../../support/app-window";
import { shareApp } from "../../support/use-app";
import { heardBy, loadShellModules, openWindow } from "./helpers";

const NOT_OUR_PAGE = "commands are taken only from the application's own page";

let app: App;
const windows: Record<string, AppWindow> = {};
shareApp(async (launched) => {
  app = launched;
  await loadShellModules(app);
  Object.assign(windows, { main: app, card: await openWindow(app, "card-x"), pad: await openWindow(app, "pad-x") });
});

test.each([
  ["Quit", {}, "Command Quit not found"],
  ["quit ", {}, "Command quit  not found"],
  ["plugin:fs|exists", {}, "missing required key path"],
  ["plugin:fs|exists", { path: 7 }, "invalid args `path` for command `plugin:fs|exists`"],
  ["plugin:fs|remove", { path: "/tmp" }, "not allowed"],
  ["plugin:tray|create", { tooltip: "", items: [7] }, "number"],
  ["plugin:window|show", { label: "nobody" }, "no such window: nobody"],
  ["plugin:window|create", { label: "card-y", url: "https://example.com/", title: "", width: 9, height: 9 }, "not an"],
  ["plugin:window|create", { label: "card-x", url: "/", title: "", width: 9, height: 9 }, "already exists"],
])("refuses %s %j and runs on", async (command, args, refusal) => {
  await expect(app.invoke(command, args)).rejects.toContain(refusal);
  expect(await app.invoke("agent_executable")).toBe(realpathSync(EXECUTABLE));
});

test("takes no call without the key that only the top frame's bridge holds", async () => {
  const outcome = await app.evaluate(async () => {
    const frame = document.body.appendChild(document.createElement("iframe")).contentWindow as Window;
    const post = (from: Window, message: unknown): Promise<string> =>
      Reflect.get(from, "webkit").messageHandlers.shell.postMessage(message);
    const call = JSON.stringify({ key: "0".repeat(32), command: "quit" });
    const request = fetch("/__call", { method: "POST", headers: { call: encodeURIComponent(call) } });
    const replies = [post(frame, call), request.then((reply) => reply.text()), post(window, "{"), post(window, 7)];
    const errors = (await Promise.all(replies)).map((reply) => JSON.parse(reply).error);
    return { frameHasBridge: "__SHELL__" in frame, errors };
  });
  expect(outcome).toEqual({
    frameHasBridge: false,
    errors: [NOT_OUR_PAGE, NOT_OUR_PAGE, "the call is not valid JSON", "the call is not valid JSON"],
  });
});

test.each([
  ["card", "plugin:window|set_always_on_top", true],
  ["card", "plugin:window|set_size", false],
  ["card", "plugin:window|hide", false],
  ["card", "plugin:window|create", false],
  ["card", "plugin:http|send", false],
  ["card", "plugin:opener|open_url", false],
  ["pad", "plugin:window|set_size", true],
  ["pad", "plugin:window|show", true],
  ["pad", "plugin:window|set_theme", false],
  ["main", "plugin:window|set_size", false],
  ["main", "plugin:window|set_always_on_top", false],
])("the %s window may call %s: %s", async (name, command, granted) => {
  const window = windows[name] as AppWindow;
  const call = window.invoke(command, { label: window.label, value: false, width: 300, height: 200 });
  expect(await call.catch((refusal) => refusal)).toBe(
    granted ? null : `${command} is not allowed on window ${window.label}`,
  );
});

test("events reach every window or one, in order, with a cut emoji mended", async () => {
  for (const window of Object.values(windows)) {
    await window.evaluate(() => void shell.listen("test", ({ payload }) => heard.push(payload)));
  }
  await windows.card?.evaluate(() => {
    void shell.emitTo("pad-x", "test", { cut: "📚".slice(0, 1) });
    void shell.emit("test", "all");
  });
  await expect.poll(heardBy(windows.pad as AppWindow)).toEqual([{ cut: "\ufffd" }, "all"]);
  await expect.poll(heardBy(app)).toEqual(["all"]);
});

test("links go to the system's handler, and the window never leaves the embedded page", async () => {
  await app.evaluate(() => {
    for (const [href, target] of [
      ["https://example.com/plain", ""],
      ["file:///etc/passwd", "_blank"],
      ["/favicon.svg", ""],
      ["https://example.com/new", "_blank"],
    ]) {
      document.body.appendChild(Object.assign(document.createElement("a"), { href, target })).click();
    }
    location.href = "about:blank";
  });
  await expect.poll(() => app.desktop.opened()).toEqual(["https://example.com/new"]);
  await expect(app.evaluate(() => shell.openUrl("file:///etc/passwd"))).rejects.toContain("url not allowed");
  await app.evaluate(() => shell.openUrl("mailto:a@example.com"));
  await expect.poll(() => app.desktop.opened()).toContain("mailto:a@example.com");
  expect(await app.evaluate(() => location.href)).toBe("brindle://localhost/index.html");
});
