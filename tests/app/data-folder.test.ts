import { existsSync, mkdtempSync, readdirSync, readFileSync, renameSync, rmSync, symlinkSync } from "node:fs";
import { join } from "node:path";
import { expect, onTestFinished, test } from "vitest";
import { noteCard } from "../../web/store/testing/store-fixture";
import type { App } from "../support/app";
import { changeLocation, pick } from "../support/data-folder-picker";
import { writeFileWithFolders } from "../support/desktop";
import { storedCanvas } from "../support/stored-canvas";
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
  expect(await app.invoke("data_folder")).toEqual({ path: renamed, isDefault: false, problem: null, leftBehind: null });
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

  // Nobody can remove this, not even root.
  writeFileWithFolders(pointerFile(app), JSON.stringify({ path: drive, cleanup: "/proc/version" }));
  await app.restart();
  await shows(app, "Brindle couldn't remove the old folder:/proc/version");
  expect(readFileSync(pointerFile(app), "utf8")).toBe(JSON.stringify({ path: drive }));
});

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
  expect(await card.invoke("read_app_local_file", { name: "test.json" })).toBeNull();
  await card.invoke("write_app_local_file", { name: "test.json", text: "é" });
  expect(await app.invoke("read_app_local_file", { name: "test.json" })).toBe("é");

  await card.invoke("open_in_data_folder", { path: inData(NOTE) });
  await expect.poll(() => app.desktop.opened().join()).toContain(inData(NOTE));
  const fileManager = await app.desktop.startBusServices();
  await card.invoke("reveal_in_data_folder", { path: app.dataFolder });
  await expect.poll(() => fileManager.stdout).toContain(`file://${app.dataFolder}`);
});
