import { mkdirSync, readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { pathToFileURL } from "node:url";
import { beforeEach, expect, test } from "vitest";
import type { App } from "../../support/app";
import { shareApp } from "../../support/use-app";
import { heardBy, loadShellModules } from "./helpers";

const SPOT = { x: 600, y: 400 };
const NOTE = "a nöte #1.txt text/plain 5 llo";

let app: App;
let note: string;
shareApp(async (launched) => {
  app = launched;
  note = join(app.home, "a nöte #1.txt");
  writeFileSync(note, "hello");
  await loadShellModules(app);
  await app.evaluate(() => {
    const cover = document.body.appendChild(document.createElement("div"));
    cover.style.cssText = "position: fixed; inset: 0; z-index: 9999";
    cover.appendChild(document.createElement("textarea")).style.cssText = "margin: 60px";
    cover.id = "cover";
    const describe = async (file: File) => `${file.name} ${file.type} ${file.size} ${await file.slice(-3).text()}`;
    async function record(event: Event, data: DataTransfer | null, place?: number[]) {
      if (event.target instanceof HTMLTextAreaElement) return;
      event.preventDefault();
      event.stopPropagation();
      const text = data?.getData("text/plain");
      heard.push({ files: await Promise.all([...(data?.files ?? [])].map(describe)), text, place });
    }
    addEventListener("dragover", (event) => event.preventDefault(), true);
    addEventListener("drop", (event) => record(event, event.dataTransfer, [event.clientY]), true);
    addEventListener("paste", (event) => record(event, event.clipboardData), true);
  });
});

beforeEach(() => app.evaluate(() => void heard.splice(0)));

test("dropped files arrive as Files at the pointer, and their neighbours stay out of reach", async () => {
  const folder = join(app.home, "folder");
  mkdirSync(folder);
  writeFileSync(join(folder, "secret"), "");
  const [empty, large] = [join(app.home, "empty"), join(app.home, "large.txt")];
  writeFileSync(empty, "");
  writeFileSync(large, "end".padStart(16 * 1024 * 1024));
  await app.dropFiles([note, folder, empty, large], SPOT);
  const files = [NOTE, "empty  0 ", "large.txt text/plain 16777216 end"];
  await expect.poll(heardBy(app)).toEqual([{ files, text: "", place: [SPOT.y] }]);
  await expect(app.evaluate((path) => shell.readFile(path), join(folder, "secret"))).rejects.toContain("forbidden");
});

test("a paste brings the clipboard's files, picture or text", async () => {
  const picture = readFileSync(resolve(import.meta.dirname, "../../../config/icons/32x32.png"));
  const cases = [
    ["text/uri-list", `${pathToFileURL(note)}\r\n`, { files: [NOTE], text: "" }],
    ["image/png", picture, { files: [expect.stringMatching(/^image.png image\/png \d{3,} /)], text: "" }],
    ["UTF8_STRING", "plain words", { files: [], text: "plain words" }],
  ] as const;
  for (const [index, [type, content]] of cases.entries()) {
    await app.desktop.copy(content, type);
    await app.press("ctrl+v");
    await expect.poll(heardBy(app)).toEqual(cases.slice(0, index + 1).map((each) => each[2]));
  }
});

test("the middle button pastes nothing", async () => {
  await app.evaluate(() => addEventListener("keydown", (event) => heard.push(event.key), { once: true }));
  await app.desktop.copy("selected elsewhere", "UTF8_STRING", "primary");
  await app.click(SPOT, { button: "middle" });
  await app.press("F9");
  await expect.poll(heardBy(app)).toEqual(["F9"]);
});

test("a text field pastes, undoes and redoes", async () => {
  const value = () => app.evaluate(() => document.querySelector<HTMLTextAreaElement>("#cover textarea")?.value);
  await app.desktop.copy("pasted");
  await app.click("#cover textarea");
  for (const [key, text] of [
    ["ctrl+v", "pasted"],
    ["ctrl+z", ""],
    ["ctrl+shift+z", "pasted"],
  ] as const) {
    await app.press(key);
    await expect.poll(value).toBe(text);
  }
});
