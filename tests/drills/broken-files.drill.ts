import { existsSync, readdirSync, readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, onTestFinished, test } from "vitest";
import { canvasShown, worldToWindow } from "../support/canvas-view";
import { launchApp } from "../support/use-app";
import { chance, IS_LONG, rounds } from "./support/chance";
import { CAMERA, CARRIED_BY, EVERYTHING, FULL_FOLDER, INSTEAD_OF } from "./support/full-folder";
import { CanvasHands } from "./support/hands";
import { Outline } from "./support/outline";
import { changedFiles, snapshot } from "./support/records";
import { panelItems, whatShows } from "./support/what-shows";

type Breakage = (path: string, content: string | Uint8Array) => string | Uint8Array;

/** Every member of another type: texts become numbers, numbers texts, lists objects, objects lists. */
function otherType(value: unknown): unknown {
  if (typeof value === "string") return value.length;
  if (typeof value === "number") return String(value);
  if (typeof value === "boolean") return value ? "yes" : 0;
  if (Array.isArray(value)) return Object.fromEntries(value.map((item, index) => [index, otherType(item)]));
  if (value && typeof value === "object") return Object.values(value).map(otherType);
  return {};
}

const BREAKAGES: Record<string, Breakage> = {
  emptied: () => "",
  "cut off": (_, content) => content.slice(0, Math.ceil(content.length / 2)),
  "filled with wrong types": (path, content) => {
    if (typeof content !== "string") return "a text where a picture belongs";
    if (path.endsWith(".md")) return Uint8Array.of(0xff, 0xfe, 0x23, 0x00, 0xc3);
    const text = content;
    if (!path.endsWith(".jsonl")) return JSON.stringify(otherType(JSON.parse(text)));
    const lines = text.split("\n").filter(Boolean);
    return lines.map((line) => `${JSON.stringify(otherType(JSON.parse(line)))}\n`).join("");
  },
};

const DATA = "Documents/Brindle";
const every = Object.keys(CARRIED_BY).flatMap((path) => Object.keys(BREAKAGES).map((how) => [path, how] as const));
const random = chance("broken files");
const cases = IS_LONG ? every : Array.from({ length: rounds(3, every.length) }, () => random.pick(every));

test.each(cases)("%s %s: everything else loads, and nothing else is touched", async (path, how) => {
  const original = FULL_FOLDER[`${DATA}/${path}`] ?? "";
  const app = await launchApp({ files: { ...FULL_FOLDER, [`${DATA}/${path}`]: "" } });
  // Written after the launch, so that bytes that are not text reach the file as they are.
  const damaged = Buffer.from(BREAKAGES[how]?.(path, original) ?? "");
  writeFileSync(join(app.dataFolder, path), damaged);
  const before = snapshot(app.dataFolder);
  await app.restart();
  await canvasShown(app);

  // When the canvas last open is the one that cannot be read, the other one opens in its place.
  const open = path === "canvases/Plans/.brindle/canvas.json" ? "Other" : "Plans";
  const expected = [...EVERYTHING.filter((item) => !CARRIED_BY[path]?.includes(item)), ...(INSTEAD_OF[path] ?? [])];
  if (path === "brindle.json") {
    // A manifest that is replaced lets no AI application in, so the cards are read from the index.
    await app.press("i");
    await app.find(".index-row-title");
    const cards = (await app.texts(".index-row-title")).map((title) => `card ${title}`);
    const shown = [...(await panelItems(app, 1)), ...cards].sort();
    expect(shown).toEqual(expected.filter((item) => /^(canvas|card|archived) /.test(item)).sort());
    await app.press("i");
    await expect.poll(() => app.texts(".index-row-title")).toEqual([]);
  } else {
    const outline = await Outline.connect(app);
    onTestFinished(() => outline.close());
    await app.find(".switcher-name", open);
    if (open === "Plans") {
      const archived = expected.filter((item) => item.startsWith("archived")).length;
      expect(await whatShows(app, outline, archived)).toEqual(expected.sort());
    } else expect(await whatShows(app, outline, 0)).toEqual(["canvas Other", "card Odyssey"]);
  }

  // The manifest notes the canvas that opened, which keeps its view; a trash entry without its date is old.
  const mayChange = (each: string) =>
    [path, "brindle.json", `canvases/${open}/.brindle/canvas.json`].includes(each) ||
    (path.endsWith("deleted.json") && each.includes("/trash/"));
  expect(changedFiles(before, snapshot(app.dataFolder)).filter((each) => !mayChange(each))).toEqual([]);
  expect(app.consoleProblems().filter((line) => /ERROR/.test(line))).toEqual([]);

  // A label and a change of Focus rewrite the records that opening leaves as they are.
  if (open === "Plans") {
    await (await CanvasHands.on(app, [])).writeLabel();
    await expect.poll(() => app.savedText("canvases/Plans/.brindle/ink.json")).toContain("note 1");
    const focus = app.savedText("canvases/Plans/.brindle/now.json");
    await app.click((await worldToWindow(app, CAMERA))(4.5, 0.5), { button: "right" });
    await app.click({ selector: ".menu-item", text: "Focus" });
    await expect.poll(() => app.savedText("canvases/Plans/.brindle/now.json")).not.toBe(focus);
  }
  // Whatever replaced the file, the damaged bytes are still there, beside it if not in it. A trash entry whose date
  // cannot be read counts as old, and goes with the rest of the entry.
  const folder = join(app.dataFolder, path, "..");
  if (path.endsWith("deleted.json") && !existsSync(folder)) return;
  const name = path.split("/").at(-1) ?? "";
  const copies = readdirSync(folder).filter((each) => each === name || each.startsWith(`${name}.damaged`));
  expect(
    copies.some((each) => readFileSync(join(folder, each)).equals(damaged)),
    copies.join(", "),
  ).toBe(true);
});
