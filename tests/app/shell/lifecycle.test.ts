import { copyFileSync, mkdtempSync, readFileSync, rmSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { expect, onTestFinished, test } from "vitest";
import { type App, EXECUTABLE } from "../../support/app";
import { Program } from "../../support/program";
import { launchApp } from "../../support/use-app";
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
    "the window manager": () => app.close(),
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

  await app.close();
  await expect.poll(() => app.isShown()).toBe(false);
  await app.start();
  rmSync(executable);
  await send(app, "restart");
  expect(await app.process.exited).toBe(1);
  await expect.poll(() => app.process.stderr).toContain("the program could not be restarted");
});

test("without a display it says so in one line", async () => {
  const program = new Program(EXECUTABLE, [], { HOME: "/nonexistent", XDG_RUNTIME_DIR: "/nonexistent" });
  expect(await program.exited).toBe(1);
  await expect.poll(() => program.stderr).toMatch(/^error while running PelMarsh: no display[^\n]*\n$/);
});
