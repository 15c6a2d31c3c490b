import { spawnSync } from "node:child_process";
import { once } from "node:events";
import { copyFileSync, existsSync, mkdtempSync, readFileSync, readlinkSync, rmSync } from "node:fs";
import { connect } from "node:net";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, onTestFinished, test } from "vitest";
import { type App, EXECUTABLE } from "../../support/app";
import { Desktop } from "../../support/desktop";
import { Program } from "../../support/program";
import { until } from "../../support/until";
import { launchApp } from "../../support/use-app";
import { privateAddress } from "../../support/web-driver";
import { loadShellModules } from "./helpers";

/** Has the page write `text` a good while after it is asked to finish. */
async function writeOnFinish(app: App, text: string): Promise<void> {
  await loadShellModules(app);
  const arrange = (path: string, content: string) => {
    shell.onFinishRequest(async () => {
      await new Promise((done) => setTimeout(done, 200));
      await shell.writeDataText(path, content);
    });
  };
  await app.evaluate(arrange, join(app.dataFolder, "last.txt"), text);
}

/** The program may end before WebDriver has its answer. */
async function send(app: App, command: string): Promise<void> {
  await app.evaluate((name) => void window.__SHELL__?.invoke(name), command).catch(() => {});
}

test("every way to end first lets the page finish its writes", async () => {
  const app = await launchApp();
  const ways = {
    "the close button": () => app.click(".window-button.is-close"),
    quit: () => send(app, "quit"),
    "SIGTERM to every process": () => app.process.kill("SIGTERM"),
    "Ctrl+C in a terminal": () => app.process.kill("SIGINT"),
  };
  for (const [way, end] of Object.entries(ways)) {
    await writeOnFinish(app, way);
    await end();
    expect([await app.process.exited, app.savedText("last.txt")]).toEqual([0, way]);
    await app.start();
  }

  await loadShellModules(app);
  await app.evaluate(() => void shell.onFinishRequest(() => new Promise(() => {})));
  await send(app, "quit");
  expect(await app.process.exited, "a page that never finishes").toBe(0);
});

test("restart saves and starts again with the same arguments, or says that it could not", async () => {
  const folder = mkdtempSync(join(tmpdir(), "brindle-copy-"));
  onTestFinished(() => rmSync(folder, { recursive: true }));
  const executable = join(folder, "brindle");
  copyFileSync(EXECUTABLE, executable);
  const app = await launchApp({ executable, args: ["--MCP", "two words"] });
  await writeOnFinish(app, "before the restart");
  await send(app, "restart");
  await app.followRestart();
  expect([await app.process.exited, app.savedText("last.txt")]).toEqual([0, "before the restart"]);
  const pid = (await app.desktop.run("xdotool", "getactivewindow", "getwindowpid")).trim();
  expect(readFileSync(`/proc/${pid}/cmdline`, "utf8")).toBe(`${executable}\0--MCP\0two words\0`);

  await writeOnFinish(app, "closed by the window manager");
  await app.close();
  await expect.poll(() => app.isShown()).toBe(false);
  expect(app.savedText("last.txt")).toBe("closed by the window manager");
  await app.start();
  rmSync(executable);
  await send(app, "restart");
  expect(await app.process.exited).toBe(1);
  await expect.poll(() => app.process.stderr).toContain("the program could not be restarted");
});

test("a second start brings the running program's main window to the front and ends with 0", async () => {
  const app = await launchApp();
  const { desktop } = app;
  const main = await until("the main window's X id", () => desktop.windowId("main"));
  desktop.spawn("xmessage", ["-center", "Another program's window"]);
  await expect.poll(async () => (await desktop.stacking()).at(-1)).not.toBe(main);
  for (const hide of [async () => {}, () => desktop.run("xdotool", "windowminimize", main)]) {
    await hide();
    await expect.poll(async () => (await desktop.activeWindow()) !== main).toBe(true);
    expect(await desktop.spawn(EXECUTABLE, []).exited).toBe(0);
    await expect.poll(async () => (await desktop.stacking()).at(-1)).toBe(main);
    expect([await desktop.activeWindow(), await desktop.windowIds("main")]).toEqual([main, [main]]);
    expect(await app.windowLabels()).toEqual(["main"]);
  }
});

test("started plainly it is closed to WebDriver, and it runs where the sandbox cannot", async () => {
  const desktop = await Desktop.start();
  onTestFinished(() => desktop.stop());
  const inspector = privateAddress();
  const program = desktop.spawn(EXECUTABLE, [], { WEBKIT_INSPECTOR_SERVER: inspector, PATH: "/without-bwrap" });
  await until("the page's first write", () => existsSync(join(desktop.home, "Documents/Brindle/brindle.json")));
  expect(await desktop.run("pgrep", "-l", "-g", program.child.pid ?? 0)).not.toContain("bwrap");
  const [host, port] = inspector.split(":");
  await expect(once(connect(Number(port), host), "connect")).rejects.toThrow("ECONNREFUSED");
});

test("the page runs in the sandbox where there is one, and comes back after a crash", async () => {
  const app = await launchApp();
  const pageProcess = async () =>
    (await app.desktop.run("pgrep", "-g", app.process.child.pid ?? 0, "WebKitWebProc")).trim();
  const first = await pageProcess();
  const canSandbox =
    spawnSync("bwrap", "--unshare-pid --unshare-net --bind / / --proc /proc true".split(" ")).status === 0;
  expect(readlinkSync(`/proc/${first}/ns/pid`) !== readlinkSync("/proc/self/ns/pid")).toBe(canSandbox);
  await until("the first canvas", () => app.savedText("brindle.json"));
  rmSync(join(app.dataFolder, "brindle.json"));
  process.kill(Number(first), "SIGKILL");
  await until("the new page to open the folder", () => app.savedText("brindle.json"));
});

test("without a display it says so in one line", async () => {
  const program = new Program(EXECUTABLE, [], { HOME: "/nonexistent", XDG_RUNTIME_DIR: "/nonexistent" });
  expect(await program.exited).toBe(1);
  await expect.poll(() => program.stderr).toMatch(/^error while running PelMarsh: no display[^\n]*\n$/);
});
