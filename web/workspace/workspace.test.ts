// @vitest-environment jsdom
import * as nodeBuffer from "node:buffer";
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { resolveLink } from "../content/resolve-link";
import type { Card } from "../model/card";
import { rectsOverlap } from "../model/geometry";
import { emptyInk } from "../model/ink";
import { type ResolutionResult, UnsizedError } from "../model/resolution";
import { sceneCards } from "../model/scene";
import type { FileAccess } from "../store/files/file-access";
import { guardedFiles } from "../store/files/guarded-files";
import { MemoryFiles } from "../store/files/memory-files";
import { filesIn, taskAt } from "../store/testing/store-fixture";
import { testCanvas } from "../ui/canvas/controller/testing/test-canvas";
import { Workspace } from "./workspace";

vi.mock("../content/resolve-link");
vi.mock("../content/resolve-file", () => ({
  resolveFile: async () => ({ basis: { measure: "pages", count: 120 } }),
  filePreview: async () => ({ bytes: new Uint8Array([1]), extension: "png" }),
}));

const HERE = { x: 0, y: 0 };
const FIRST = "My canvas";
const hoursLong = (hours: number): ResolutionResult => ({ basis: { measure: "duration", seconds: hours * 3600 } });

/** The resolutions that are under way, by address, for the test to end. */
const waiting = new Map<string, { resolve(result: ResolutionResult): void; reject(error: Error): void }>();

beforeEach(() => {
  // Those of jsdom cannot hand out their bytes.
  Object.assign(globalThis, { Blob: nodeBuffer.Blob, File: nodeBuffer.File });
  vi.mocked(resolveLink).mockImplementation(
    (url) => new Promise((resolve, reject) => waiting.set(url, { resolve, reject })),
  );
});
afterEach(() => void vi.useRealTimers());

const settle = () => vi.advanceTimersByTimeAsync(2000);

async function open(fs = new MemoryFiles()) {
  const app = testCanvas();
  const reportError = vi.fn();
  const disk = { writes: 0, refusing: false };
  const counted = guardedFiles(fs, async (write) => {
    disk.writes++;
    if (disk.refusing) throw new Error("Read-only file system");
    await write();
  });
  const workspace = await Workspace.open(counted, app, { decodeCover: async () => undefined, reportError });
  const cards = () => sceneCards(app.scene);
  const card = (index = 0) => cards()[index] as Card;
  const visibleFiles = async (canvasId = FIRST) =>
    Object.fromEntries(
      Object.entries(await filesIn(fs, `canvases/${canvasId}`)).filter(([path]) => !path.startsWith(".")),
    );
  return { app, workspace, fs, disk, reportError, cards, card, visibleFiles };
}

test("pasted text becomes what it is: a note, links, or a card with copies of its files", async () => {
  const { workspace, app, cards, card, visibleFiles } = await open();
  const selected = () => [...app.selectedIds].map((id) => app.scene.cards.get(id)?.source.kind);
  const pasted: unknown[] = [];
  for (const text of ["  ", "https://a.test/ and a word", "https://a.test/ https://b.test/"]) {
    await workspace.pasteText(text, HERE);
    pasted.push(selected());
  }
  expect(cards().map(({ source }) => source.kind)).toEqual(["markdown", "link", "link"]);
  expect(pasted, "what each paste selects").toEqual([[], ["markdown"], ["link", "link"]]);

  app.select(card().id);
  app.setContent(card().id, "typed a moment ago");
  const copied = workspace.selectionAsClipboardText() ?? "";
  await workspace.createCanvas("  ");
  await workspace.pasteText(copied, HERE);
  expect(Object.values(await visibleFiles("My canvas 2"))).toEqual(["typed a moment ago"]);
  expect(selected()).toEqual(["markdown"]);
});

test("a written card is measured, and its draft is named once", async () => {
  const { workspace, app, card, visibleFiles } = await open();
  const { id } = (await workspace.capture.addBlank()) as Card;
  for (const text of [`# Shopping\n${"word ".repeat(2379)}`, "# Renamed"]) {
    app.setContent(id, text);
    app.finishContent(id, text);
    await workspace.flush();
    expect(await visibleFiles()).toEqual({ "Notes/Shopping.md": text });
    expect(await workspace.store.readCard(FIRST, id)).toEqual(card());
    expect(card().hours).toBeCloseTo(text.length > 99 ? 1 / 6 : 1 / 12);
  }
});

test("a new card left blank leaves no trace, and one that gets an address becomes a link in one step", async () => {
  const { workspace, app, cards } = await open();
  app.finishContent((await workspace.capture.addBlank())?.id ?? "", "");
  expect([cards(), app.canUndo]).toEqual([[], false]);
  app.setContent((await workspace.capture.addBlank())?.id ?? "", "https://a.test/");
  await settle();
  expect(cards().map(({ source }) => source.kind)).toEqual(["link"]);
  app.undo();
  expect([cards(), app.canUndo]).toEqual([[], false]);
});

test("links that came together make room for each other as they are measured, or say why they are not", async () => {
  const { workspace, cards } = await open();
  await workspace.pasteText("https://a.test/ https://b.test/ https://c.test/", HERE);
  await settle();
  waiting.get("https://a.test/")?.resolve({ ...hoursLong(20), title: "A", page: { markdown: "text", images: [] } });
  waiting.get("https://b.test/")?.resolve(hoursLong(9));
  waiting.get("https://c.test/")?.reject(new UnsizedError("No length", { title: "C" }));
  await settle();
  expect(cards()).toMatchObject([
    { hours: 20, source: { pagePath: "Pages/A/page.md" } },
    { hours: 9 },
    { title: "C", estimate: { kind: "failed", reason: "No length" } },
  ]);
  expect(cards().filter((a) => cards().some((b) => a !== b && rectsOverlap(a.rect, b.rect)))).toEqual([]);
});

test("a pasted address lands beside the card under the pointer, alone selected, and its measure zooms no closer", async () => {
  const { workspace, app, cards } = await open();
  app.addCard(taskAt("there", -2, -2, { rect: { x: -2, y: -2, w: 4, h: 4 } }));
  app.select("there");
  app.setCamera({ x: 0, y: 0, zoom: 69 });
  await workspace.pasteText("https://a.test/", HERE);
  const [there, pasted] = cards() as [Card, Card];
  expect([rectsOverlap(there.rect, pasted.rect), [...app.selectedIds]]).toEqual([false, [pasted.id]]);
  waiting.get("https://a.test/")?.resolve(hoursLong(1 / 12));
  await settle();
  expect([cards()[1]?.hours, app.camera.zoom]).toEqual([1 / 12, 69]);
});

test("pasted words and a pasted copy land beside the cards under the pointer too", async () => {
  const { workspace, app, cards } = await open();
  app.addCard(taskAt("there", -2, -2, { rect: { x: -2, y: -2, w: 4, h: 4 } }));
  app.select("there");
  const copied = workspace.selectionAsClipboardText() ?? "";
  for (const text of ["A few words to keep", copied]) await workspace.pasteText(text, HERE);
  expect(cards().filter((a) => cards().some((b) => a !== b && rectsOverlap(a.rect, b.rect)))).toEqual([]);
  expect(cards()).toHaveLength(3);
});

test("a measure that arrives after its canvas was left joins the user's edits in the card's file", async () => {
  const { workspace, app, cards, card } = await open();
  await workspace.pasteText("https://a.test/", HERE);
  const { id } = card();
  app.setProgress(id, 0.5);
  await workspace.createCanvas("Other");
  waiting
    .get("https://a.test/")
    ?.resolve({ ...hoursLong(3), coverBytes: { bytes: new Uint8Array([1]), extension: "png" } });
  await settle();
  expect(cards()).toEqual([]);
  expect(await workspace.store.readCard(FIRST, id)).toMatchObject({
    hours: 3,
    progress: 0.5,
    cover: `.brindle/covers/${id}.png`,
  });
});

test("a card that was still pending at the quit is measured at the next start", async () => {
  const before = await open();
  await before.workspace.pasteText("https://a.test/", HERE);
  await before.workspace.flush();
  const { card } = await open(before.fs);
  await settle();
  waiting.get("https://a.test/")?.resolve(hoursLong(3));
  await settle();
  expect(card().hours).toBe(3);
});

test("a plan is one titled group with its arrows, and one undo removes it", async () => {
  const { workspace, app, cards } = await open();
  await expect(workspace.addPlan("no plan")).rejects.toThrow("Invalid plan format");
  expect(
    await workspace.addPlan("# Brindle plan: Week\nAbout it.\n1. https://a.test/\n2. https://b.test/\n- Practise 2h"),
  ).toBe(
    "Added “Week” to “My canvas” as a group of 4 cards. The user can undo this in one step. Arrows connect the numbered items in sequence. Some time estimates are pending. Call read_canvas later to check them.",
  );
  await settle();
  waiting.get("https://a.test/")?.resolve(hoursLong(30));
  await settle();
  expect([...app.scene.groups.values()].map(({ title, cardIds }) => [title, cardIds.length])).toEqual([["Week", 4]]);
  expect(workspace.outline()).toContain("- a.test → b.test");
  app.undo();
  expect([cards(), app.ink]).toEqual([[], emptyInk()]);

  // One card alone would make no group: the plan's note keeps its title beside it.
  expect(await workspace.addPlan("# Brindle plan: Solo\n- Practise 2h")).toBe(
    "Added “Solo” to “My canvas” as a group of 2 cards. The user can undo this in one step.",
  );
  expect([...app.scene.groups.values()].map(({ title, cardIds }) => [title, cardIds.length])).toEqual([["Solo", 2]]);
  expect(cards().map(({ title }) => title)).toEqual(["Solo", "Practise"]);
});

/**
 * Files that stop answering after a number of operations, as they do for a program that has been quit. `quitted`
 * resolves once the operations under way at that moment have ended, as a disk ends them.
 */
function quitting(fs: FileAccess) {
  let left = Number.POSITIVE_INFINITY;
  const underWay: Promise<unknown>[] = [];
  let quit = () => {};
  const quitted = new Promise<void>((resolve) => {
    quit = () => void Promise.allSettled(underWay).then(() => resolve());
  });
  const files = new Proxy(fs, {
    get:
      (target, name: keyof FileAccess) =>
      (...args: unknown[]) => {
        if (left-- <= 0) {
          quit();
          return new Promise(() => {});
        }
        const operation = Reflect.apply(target[name] as (...given: unknown[]) => Promise<unknown>, target, args);
        underWay.push(operation);
        return operation;
      },
  });
  const quitAfter = (operations: number) => {
    left = operations;
  };
  return { files, quitted, quitAfter };
}

test("a plan cut short at any file operation lands whole or not at all, and is reported as landed only when whole", async () => {
  const plan = "# Brindle plan: Week\nAbout it.\n1. https://a.test/\n2. https://b.test/\n- Practise 2h\n- Read 1h";
  const seen = new Set<string>();
  for (let operations = 0; !seen.has("answered"); operations++) {
    const disk = new MemoryFiles();
    const program = quitting(disk);
    const { workspace } = await open(program.files as MemoryFiles);
    program.quitAfter(operations);
    const answered = await Promise.race([workspace.addPlan(plan).then(() => true), program.quitted.then(() => false)]);

    const { app, visibleFiles } = await open(disk);
    const cards = sceneCards(app.scene);
    const groups = [...app.scene.groups.values()].map(({ title, cardIds }) => [title, cardIds.length]);
    const whole = cards.length === 5 && Object.keys(await visibleFiles()).length === 3 && groups[0]?.[1] === 5;
    const none = cards.length === 0 && Object.keys(await visibleFiles()).length === 0 && groups.length === 0;
    expect({ operations, whole: whole || none, answeredWhenWhole: !answered || whole }).toEqual({
      operations,
      whole: true,
      answeredWhenWhole: true,
    });
    if (whole) expect(groups).toEqual([["Week", 5]]);
    seen.add(answered ? "answered" : whole ? "whole" : "none");
  }
  expect(seen).toContain("none");
});

test("dropped files are stored and measured, and those of other types are reported", async () => {
  const { workspace, cards, reportError, visibleFiles } = await open();
  await workspace.dropFiles([new File(["one"], "a.pdf"), new File(["two"], "A.pdf"), new File([], "x.exe")], HERE);
  await settle();
  expect(cards().map(({ hours }) => hours)).toEqual([5, 5]);
  expect(await visibleFiles()).toEqual({ "Files/a.pdf": "one", "Files/A 2.pdf": "two" });
  expect(reportError.mock.calls).toEqual([[new Error("1 file(s) of an unsupported type were skipped")]]);
});

test("an attachment can become a card, and one whose card went away meanwhile leaves no file", async () => {
  const { workspace, app, card, visibleFiles } = await open();
  await workspace.pasteText("Trip", HERE);
  const { id } = card();
  await workspace.attachFiles(id, [new File(["map"], "map.pdf")]);
  await workspace.capture.makeCard(id, card().attachments?.[0]?.id ?? "");
  expect([card().attachments, card(1).title]).toEqual([undefined, "map"]);
  const attaching = workspace.attachFiles(id, [new File(["late"], "late.pdf")]);
  app.removeCard(id);
  await attaching;
  await settle();
  expect(Object.keys(await visibleFiles()).filter((path) => path.includes("late"))).toEqual([]);
});

test("of two quick switches the later wins, and a canvas comes back with its camera and its undo steps", async () => {
  const { workspace, app, cards } = await open();
  await workspace.pasteText("first", HERE);
  await settle();
  app.setCamera({ x: 7, y: 8, zoom: 90 });
  await vi.advanceTimersByTimeAsync(50);
  await workspace.createCanvas("Other");
  await Promise.all([workspace.openCanvas(FIRST), workspace.openCanvas("Other")]);
  expect([workspace.current.id, cards()]).toEqual(["Other", []]);
  await workspace.openCanvas(FIRST);
  expect([cards().length, app.camera, app.undoLabel]).toEqual([1, { x: 7, y: 8, zoom: 90 }, "adding “first”"]);
});

test("nothing is written while suspended, and all of it on resuming", async () => {
  const { workspace, app, card, disk, fs } = await open();
  await workspace.pasteText("note", HERE);
  await workspace.suspend();
  disk.writes = 0;
  app.setProgress(card().id, 0.5);
  workspace.updateSettings({ nowLimit: 9 });
  await workspace.flush();
  await settle();
  expect(disk.writes).toBe(0);
  workspace.resume();
  await workspace.flush();
  const again = await open(fs);
  expect([again.card().progress, again.workspace.settings.nowLimit, again.workspace.progressEvents.length]).toEqual([
    0.5, 9, 1,
  ]);
});

test("what the disk refused, of every canvas and the settings, is written once it takes it, and said meanwhile", async () => {
  const { workspace, app, card, disk, fs } = await open();
  await workspace.pasteText("note", HERE);
  await workspace.flush();
  disk.refusing = true;
  app.setProgress(card().id, 0.5);
  workspace.updateSettings({ nowLimit: 9 });
  await workspace.createCanvas("Other").catch(() => {});
  await workspace.flush();
  expect([workspace.unsaved.count > 0, workspace.unsaved.reason]).toEqual([true, "Read-only file system"]);
  disk.refusing = false;
  await workspace.flush();
  expect(workspace.unsaved.count).toBe(0);
  const again = await open(fs);
  expect([again.card().progress, again.workspace.settings.nowLimit, again.workspace.progressEvents.length]).toEqual([
    0.5, 9, 1,
  ]);
});
