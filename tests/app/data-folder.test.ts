import { execFileSync } from "node:child_process";
import {
  chmodSync,
  existsSync,
  mkdtempSync,
  readdirSync,
  readFileSync,
  renameSync,
  rmSync,
  symlinkSync,
  writeFileSync,
} from "node:fs";
import { tmpdir } from "node:os";
import { dirname, join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { expect, onTestFinished, test } from "vitest";
import { noteCard } from "../../web/store/testing/store-fixture";
import type { App } from "../support/app";
import { changeLocation, pick } from "../support/data-folder-picker";
import { writeFileWithFolders } from "../support/desktop";
import { storedCanvas } from "../support/stored-canvas";
import { PATIENCE_MS } from "../support/until";
import { launchApp } from "../support/use-app";
import { openWindow } from "./shell/helpers";

const NOTE = "canvases/Birds/Notes/Idea.md";
const files = storedCanvas("Birds", { cards: [noteCard("a")], files: { "Notes/Idea.md": "Years of notes" } });

const pointerFile = (app: App) => join(app.appLocalFolder, "data-folder.json");
const press = (app: App, text: string) => app.click({ selector: ".data-folder button", text });
const shows = (app: App, text: string) => app.find(".data-folder-panel", text);
const opensBirds = (app: App) => app.find(".corner", "Birds");

test("moves the data from Settings by renaming, then by copying, and restarts on it each time", async () => {
  const app = await launchApp({ files });
  const otherDrive = mkdtempSync("/dev/shm/brindle-");
  onTestFinished(() => rmSync(otherDrive, { recursive: true }));

  await changeLocation(app, join(app.home, "Elsewhere"));
  await shows(app, "Move your data to this folder?");
  await press(app, "Move data");
  await app.followRestart();
  const renamed = join(app.home, "Elsewhere/Brindle");
  expect(await app.invoke("data_folder")).toEqual({
    path: renamed,
    isDefault: false,
    problem: null,
    leftBehind: null,
    removedAtStart: null,
  });
  expect(existsSync(app.dataFolder)).toBe(false);
  await opensBirds(app);
  // The driver can follow the restart only of a process that it has started itself.
  await app.restart();

  // No copy can be made of a named pipe.
  const pipe = join(renamed, "canvases/Birds/pipe");
  await app.desktop.run("mkfifo", pipe);
  await changeLocation(app, otherDrive);
  await press(app, "Move data");
  await shows(app, `Brindle couldn't move your dataYour data is still in:${renamed}Couldn't copy ${pipe}.`);
  expect(readdirSync(otherDrive)).toEqual([]);
  await app.press("Escape");
  await app.click({ selector: ".settings-category", text: "Appearance" });
  await app.click({ selector: ".settings-switch button", text: "Dark" });
  await expect.poll(() => readFileSync(join(renamed, "brindle.json"), "utf8")).toContain('"mode": "dark"');

  rmSync(pipe);
  await app.click({ selector: ".settings-category", text: "General" });
  await changeLocation(app, otherDrive);
  await app.evaluate(() => {
    const log = () => console.log(document.querySelector(".data-folder-progress")?.textContent);
    new MutationObserver(log).observe(document.body, { childList: true, subtree: true });
  });
  await press(app, "Move data");
  await app.followRestart();
  await opensBirds(app);
  expect(app.output).toContain("100% copied");
  expect(readFileSync(join(otherDrive, "Brindle", NOTE), "utf8")).toBe("Years of notes");
  expect(readFileSync(pointerFile(app), "utf8")).toBe(`{"path":"${otherDrive}/Brindle"}`);
  expect(existsSync(renamed)).toBe(false);
});

test("a chosen folder whose brindle.json can't be read is refused and never written", async () => {
  const theirs: [string, string | Uint8Array][] = [
    ["Binary", new Uint8Array([0xff, 0xfe, 0x7b])],
    ["Cut", '{"formatVersion": 2, "createdAt": "2030-01-0'],
    ["Other", '{"name": "someone else\'s file"}'],
  ];
  const manifests = Object.fromEntries(theirs.map(([name, bytes]) => [`${name}/Brindle/brindle.json`, bytes]));
  const app = await launchApp({ files: { ...files, ...manifests } });
  for (const [name] of theirs) {
    await changeLocation(app, join(app.home, name));
    await shows(app, "Brindle can't use this folder");
    expect((await app.texts(".data-folder-line")).join()).toMatch(
      /brindle\.json can't be read\. Choose another folder\./,
    );
    await press(app, "Cancel");
  }
  await app.restart();
  await opensBirds(app);
  for (const [name, bytes] of theirs) {
    expect(new Uint8Array(readFileSync(join(app.home, name, "Brindle/brindle.json")))).toEqual(
      typeof bytes === "string" ? new TextEncoder().encode(bytes) : bytes,
    );
  }
  expect(await app.invoke("data_folder")).toMatchObject({ path: app.dataFolder, problem: null });
});

test("settles a missing folder and an unreadable pointer before anything opens, and tells of a folder left behind", async () => {
  const app = await launchApp({ files });
  const drive = join(app.home, "drive");
  await opensBirds(app);
  writeFileWithFolders(pointerFile(app), JSON.stringify({ path: drive }));
  await app.restart();

  await shows(app, "Brindle can't find your data folder");
  await app.press("Escape", "ctrl+comma", "Return");
  await shows(app, "Brindle still can't find the folder.");
  expect(await app.texts(".settings-panel")).toEqual([]);
  renameSync(app.dataFolder, drive);
  await press(app, "Try again");
  await opensBirds(app);

  writeFileWithFolders(pointerFile(app), "{");
  await app.restart();
  await shows(app, "Brindle can't read the saved folder location");
  await press(app, "Choose folder…");
  await pick(app, drive);
  await opensBirds(app);
  expect(readFileSync(pointerFile(app), "utf8")).toBe(JSON.stringify({ path: drive }));
  expect(existsSync(app.dataFolder)).toBe(false);

  const old = join(app.home, "Old/Brindle");
  writeFileWithFolders(join(old, "brindle.json"), "{}");
  const release = holdInPlace(join(old, "brindle.json"));
  writeFileWithFolders(pointerFile(app), JSON.stringify({ path: drive, cleanup: old }));
  await app.restart();
  await shows(app, `Brindle couldn't remove the old folder:${old}`);
  expect(readFileSync(pointerFile(app), "utf8")).toBe(JSON.stringify({ path: drive }));
  release();
});

test("a start after a kill removes the unfinished copies of a file being added and of a move, and says so", async () => {
  // Enough to copy that a kill lands in the middle of the move.
  const pile = Object.fromEntries(
    Array.from({ length: 3000 }, (_, n) => [
      `Documents/Brindle/canvases/Birds/Files/pile/${n}.bin`,
      "x".repeat(50_000),
    ]),
  );
  const app = await launchApp({ files: { ...files, ...pile } });
  const otherDrive = mkdtempSync("/dev/shm/brindle-");
  const scratch = mkdtempSync(join(tmpdir(), "brindle-drop-"));
  onTestFinished(() => {
    rmSync(otherDrive, { recursive: true, force: true });
    rmSync(scratch, { recursive: true, force: true });
  });
  const big = join(scratch, "big.bin");
  writeFileSync(big, Buffer.alloc(300_000_000, 1));
  const canvas = join(app.dataFolder, "canvases/Birds");
  const hiddenTemporary = () =>
    readdirSync(canvas, { recursive: true, encoding: "utf8" }).filter((path) => /(^|\/)\.[0-9a-f]+\.tmp$/.test(path));
  // Looks far more often than `until`, so that the kill comes while the copy is still under way.
  const killWhen = async (what: string, isTime: () => boolean) => {
    for (const deadline = Date.now() + PATIENCE_MS; !isTime(); await sleep(1)) {
      if (Date.now() > deadline) throw new Error(`Timed out waiting for ${what}`);
    }
    app.process.kill("SIGKILL");
    await app.process.exited;
  };

  await opensBirds(app);
  await app.dropFiles([big], { x: 600, y: 400 });
  await killWhen("the copy of the dropped file", () => hiddenTemporary().length > 0);
  await app.start();
  await shows(app, "Brindle was closed while it was savingBrindle has removed 1 unfinished file that it was writing.");
  expect(hiddenTemporary()).toEqual([]);
  await press(app, "OK");

  const target = join(otherDrive, "Brindle");
  await changeLocation(app, otherDrive);
  await press(app, "Move data");
  await killWhen("the copy of the data folder", () => existsSync(join(target, "canvases")));
  expect(existsSync(join(target, "brindle.json")), "the kill came after the whole copy").toBe(false);
  await app.start();
  await shows(app, `Your data stayed where it wasBrindle was closed before it finished moving your data to:${target}`);
  expect(existsSync(target)).toBe(false);
  expect(readFileSync(join(app.dataFolder, NOTE), "utf8")).toBe("Years of notes");
  await press(app, "OK");
  await changeLocation(app, otherDrive);
  await shows(app, "Move your data to this folder?");
});

/** Makes a file that nobody can remove, root included, until the returned function is called. */
function holdInPlace(file: string): () => void {
  const byRoot = process.getuid?.() === 0;
  const folder = dirname(file);
  const held = (yes: boolean) => {
    if (byRoot) execFileSync("chattr", [yes ? "+i" : "-i", file]);
    else chmodSync(folder, yes ? 0o555 : 0o755);
  };
  held(true);
  const release = () => held(false);
  onTestFinished(release);
  return release;
}

test("the commands keep to their folders, their order and the main window", async () => {
  const app = await launchApp({ files: { ...files, "Documents/Brindle2/secret": "untouched" } });
  const inData = (name: string) => `${app.dataFolder}/${name}`;
  symlinkSync("../Brindle2/new", inData("dangling"));
  for (const path of [
    inData("none/../../Brindle2"),
    inData("..\0"),
    inData("dangling/x"),
    `${app.dataFolder}2/secret`,
  ]) {
    for (const command of [
      "write_data_text",
      "append_data_text",
      "remove_data_path",
      "open_in_data_folder",
      "reveal_in_data_folder",
    ]) {
      await expect(app.invoke(command, { path, text: "x" })).rejects.toContain(`in the data folder: ${path}`);
    }
  }
  expect(readdirSync(`${app.dataFolder}2`)).toEqual(["secret"]);
  await expect(app.invoke("write_data_bytes")).rejects.toBe("the file's bytes must be the request's body");

  await app.evaluate((folder) => {
    const call = (command: string, path: string, text = "") => window.__SHELL__?.invoke(command, { path, text });
    const log = `${folder}/log`;
    const round = (start: string) => [
      call("remove_data_path", folder),
      call("write_data_text", log, start),
      ...[..."0123456789"].map((digit) => call("append_data_text", log, digit)),
    ];
    return Promise.all([..."abcdefghij"].flatMap(round));
  }, inData("order"));
  expect(app.savedText("order/log")).toBe("j0123456789");

  const card = await openWindow(app, "card-x");
  for (const command of ["write_data_text", "append_data_text", "write_data_bytes", "remove_data_path"]) {
    const call = card.invoke(command, { path: inData(NOTE), text: "" });
    await expect(call).rejects.toBe("only the main window writes to the data folder");
  }
  expect(await card.invoke("read_app_local_file", { name: "focus-pad.json" })).toBeNull();
  await card.invoke("write_app_local_file", { name: "focus-pad.json", text: "é" });
  expect(await app.invoke("read_app_local_file", { name: "focus-pad.json" })).toBe("é");
  // The pointer to the data folder changes only by choosing a folder: else any window could send the data anywhere.
  const pointer = JSON.stringify({ path: app.dataFolder, cleanup: join(app.home, "Pictures") });
  for (const window of [card, app]) {
    for (const name of ["data-folder.json", "test.json"]) {
      const refusal = `not an app-local file: ${name}`;
      await expect(window.invoke("write_app_local_file", { name, text: pointer })).rejects.toBe(refusal);
      await expect(window.invoke("read_app_local_file", { name })).rejects.toBe(refusal);
    }
  }
  expect(existsSync(pointerFile(app))).toBe(false);

  await card.invoke("open_in_data_folder", { path: inData(NOTE) });
  await expect.poll(() => app.desktop.opened().join()).toContain(inData(NOTE));
  const fileManager = await app.desktop.startBusServices();
  await card.invoke("reveal_in_data_folder", { path: app.dataFolder });
  await expect.poll(() => fileManager.stdout).toContain(`file://${app.dataFolder}`);
});
