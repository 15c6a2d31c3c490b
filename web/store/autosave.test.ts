import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { CanvasAutosave } from "./autosave";
import { cardClipboardText, readCardClipboard } from "./card-clipboard";
import { guardedFiles } from "./files/guarded-files";
import { MemoryFiles } from "./files/memory-files";
import { CANVAS, filesIn, NOW, noteCard, storeWith } from "./testing/store-fixture";
import { RETRY_MS } from "./unsaved-writes";

beforeEach(() => void vi.useFakeTimers());
afterEach(() => void vi.useRealTimers());

const card = noteCard("c1");
const DRAFT = ".brindle/drafts/c1.md";

/** An autosave on a disk that takes `writeMs` for each write, and refuses them while it is `full`. */
async function setUp(files?: Record<string, string>) {
  const fs = new MemoryFiles();
  const disk = { writes: 0, writeMs: 0, full: false };
  const slow = guardedFiles(fs, async (write) => {
    disk.writes++;
    if (disk.writeMs) await new Promise((done) => setTimeout(done, disk.writeMs));
    if (disk.full) throw new Error("disk full");
    await write();
  });
  const store = await storeWith(slow, files);
  const [onError, onRepath] = [vi.fn(), vi.fn()];
  const autosave = new CanvasAutosave(
    store,
    CANVAS,
    { id: CANVAS, title: CANVAS, createdAt: NOW.toISOString() },
    onError,
    onRepath,
  );
  Object.assign(disk, { writes: 0, writeMs: 10 });
  return { fs, disk, store, autosave, onError, onRepath };
}

test("typing and panning are written once, after the pause, and the text can be read meanwhile", async () => {
  const { autosave, disk, store } = await setUp();
  for (let step = 1; step <= 20; step++) {
    autosave.contentChanged(card, `text ${step}`);
    autosave.cameraChanged({ x: step, y: 0, zoom: 40 });
    await vi.advanceTimersByTimeAsync(100);
  }
  expect([disk.writes, autosave.unwrittenContent("c1")]).toEqual([0, "text 20"]);
  await vi.advanceTimersByTimeAsync(350);
  expect([disk.writes, await store.readContent(CANVAS, card), autosave.unwrittenContent("c1")]).toEqual([
    1,
    "text 20",
    undefined,
  ]);
  await vi.runAllTimersAsync();
  autosave.cameraChanged({ x: 20, y: 0, zoom: 40 });
  await vi.runAllTimersAsync();
  expect([disk.writes, (await store.listCanvases())[0]?.camera?.x]).toEqual([2, 20]);
});

test("a card archived just after a change is archived as it is, with its typed text", async () => {
  const { autosave, store, fs } = await setUp();
  autosave.cardChanged(card);
  autosave.contentChanged(card, "typed");
  autosave.cardArchived(card);
  await vi.runAllTimersAsync();
  expect((await store.listArchive(CANVAS)).map((entry) => entry.card)).toEqual([card]);
  expect(await filesIn(fs)).toMatchObject({ ".brindle/archive/c1/Notes/Idea.md": "typed" });
  expect([await store.readCard(CANVAS, "c1"), await store.readContent(CANVAS, card)]).toEqual([undefined, ""]);
});

test("a slow save cannot bring a deleted card back, and undo finds the text just typed", async () => {
  const { autosave, store, disk } = await setUp();
  disk.writeMs = 5000;
  autosave.cardChanged(card);
  await vi.advanceTimersByTimeAsync(401);
  disk.writeMs = 10;
  autosave.contentChanged(card, "typed");
  autosave.cardRemoved(card);
  await vi.runAllTimersAsync();
  expect(await store.readCard(CANVAS, "c1")).toBeUndefined();
  autosave.cardRestored(card);
  await vi.runAllTimersAsync();
  expect(await store.readContent(CANVAS, card)).toBe("typed");
});

test("an edit made while a slow restore runs is not overwritten by it", async () => {
  const { autosave, store, disk } = await setUp({ "Notes/Idea.md": "text" });
  disk.writeMs = 300;
  autosave.cardRemoved(card);
  autosave.cardRestored(card);
  autosave.cardChanged({ ...card, hours: 9 });
  await vi.runAllTimersAsync();
  expect([(await store.readCard(CANVAS, "c1"))?.hours, await store.readContent(CANVAS, card)]).toEqual([9, "text"]);
});

test("a draft takes its last text along to its name", async () => {
  const { autosave, fs } = await setUp({ [DRAFT]: "" });
  autosave.contentChanged(noteCard("c1", { source: { kind: "markdown", path: DRAFT } }), "typed");
  autosave.fileMoved("c1", DRAFT, "Notes/Idea.md");
  await vi.runAllTimersAsync();
  const files = await filesIn(fs);
  expect([files["Notes/Idea.md"], files[DRAFT]]).toEqual(["typed", undefined]);
});

test("on a full disk the text stays in memory, and the card is pointed back at its draft", async () => {
  const { autosave, disk, onError, onRepath } = await setUp({ [DRAFT]: "old" });
  disk.full = true;
  autosave.contentChanged(card, "typed");
  autosave.fileMoved("c1", DRAFT, "Notes/Idea.md");
  await vi.advanceTimersByTimeAsync(1000);
  expect([onError.mock.calls.length, autosave.unwrittenContent("c1"), onRepath.mock.calls]).toEqual([
    2,
    "typed",
    [["c1", "Notes/Idea.md", DRAFT]],
  ]);
});

const group = { id: "g1", title: "Trip", cardIds: ["c1"] };
const label = { id: "l1", text: "Later", x: 0, y: 0, sizeWorld: 1, colour: "clay" } as const;
const event = (fill: number) => ({ at: NOW.toISOString(), cardId: "c1", fill, doneHours: fill });
const logOf = (...fills: number[]) => fills.map((fill) => `${JSON.stringify(event(fill))}\n`).join("");
const stored = { ".brindle/cards/c1.json": JSON.stringify(card), "Notes/Idea.md": "text", "Notes/Plan.md": "plan" };

/** Each change, made while the disk refuses every write, and a look at the files for its outcome. */
const KINDS: [string, (autosave: CanvasAutosave) => void, (files: Record<string, string>) => unknown][] = [
  [
    "card",
    (a) => a.cardChanged({ ...card, hours: 7 }),
    (f) => JSON.parse(f[".brindle/cards/c1.json"] ?? "{}").hours === 7,
  ],
  ["group", (a) => a.groupChanged(group), (f) => f[".brindle/groups/g1.json"]?.includes('"Trip"')],
  ["group removed", (a) => a.groupRemoved("g0"), (f) => !(".brindle/groups/g0.json" in f)],
  ["ink", (a) => a.inkChanged({ labels: [label], arrows: [] }), (f) => f[".brindle/ink.json"]?.includes("Later")],
  ["Focus", (a) => a.nowChanged(["c1"]), (f) => f[".brindle/now.json"]?.includes("c1")],
  ["canvas", (a) => a.cameraChanged({ x: 5, y: 0, zoom: 40 }), (f) => f[".brindle/canvas.json"]?.includes('"x": 5')],
  ["text", (a) => a.contentChanged(card, "typed"), (f) => f["Notes/Idea.md"] === "typed"],
  ["note", (a) => a.noteChanged("Notes/Plan.md", "noted"), (f) => f["Notes/Plan.md"] === "noted"],
  [
    "progress",
    (a) => {
      for (const fill of [0.25, 0.5, 0.75]) a.progressLogged(event(fill));
    },
    (f) => Object.entries(f).some(([path, text]) => path.includes("/log/") && text === logOf(0.25, 0.5, 0.75)),
  ],
  [
    "delete",
    (a) => a.cardRemoved(card),
    (f) => !(".brindle/cards/c1.json" in f) && ".brindle/trash/c1/Notes/Idea.md" in f,
  ],
  ["archive", (a) => a.cardArchived(card), (f) => !("Notes/Idea.md" in f) && ".brindle/archive/c1/archived.json" in f],
  [
    "delete, then undo",
    (a) => [a.cardRemoved(card), a.cardRestored({ ...card, hours: 3 })],
    (f) =>
      JSON.parse(f[".brindle/cards/c1.json"] ?? "{}").hours === 3 &&
      f["Notes/Idea.md"] === "text" &&
      !Object.keys(f).some((path) => path.includes("trash/c1")),
  ],
  [
    "delete, undo and change",
    (a) => [a.cardRemoved(card), a.cardRestored(card), a.cardChanged({ ...card, hours: 4 })],
    (f) => JSON.parse(f[".brindle/cards/c1.json"] ?? "{}").hours === 4 && f["Notes/Idea.md"] === "text",
  ],
  ["purge", (a) => a.cardPurged("c0"), (f) => !Object.keys(f).some((path) => path.includes("trash/c0"))],
  ["attachment purged", (a) => a.attachmentsPurged(["Notes/Plan.md"]), (f) => !("Notes/Plan.md" in f)],
];

test.each(KINDS)(
  "a %s change made while the disk refuses writes lands once it takes them",
  async (_, change, landed) => {
    const { autosave, disk, fs } = await setUp({
      ...stored,
      ".brindle/groups/g0.json": "{}",
      ".brindle/trash/c0/deleted.json": "{}",
    });
    const before = await filesIn(fs);
    disk.full = true;
    change(autosave);
    await vi.advanceTimersByTimeAsync(1500);
    expect([await filesIn(fs), autosave.unsaved.count > 0, autosave.unsaved.reason]).toEqual([
      before,
      true,
      "disk full",
    ]);
    // A flush neither waits for the disk nor gives up on what it refused.
    const flushed = autosave.flush();
    await vi.advanceTimersByTimeAsync(100);
    await flushed;
    disk.full = false;
    await vi.advanceTimersByTimeAsync(RETRY_MS + 1000);
    expect([landed(await filesIn(fs)), autosave.unsaved.count]).toEqual([true, 0]);
  },
);

test("of a record refused twice, the newer change lands, and a text that was refused can still be read", async () => {
  const { autosave, disk, store } = await setUp(stored);
  disk.full = true;
  autosave.cardChanged({ ...card, hours: 2 });
  autosave.contentChanged(card, "typed");
  await vi.advanceTimersByTimeAsync(RETRY_MS + 500);
  autosave.cardChanged({ ...card, hours: 5 });
  expect(autosave.unwrittenContent("c1")).toBe("typed");
  disk.full = false;
  void autosave.flush();
  await vi.advanceTimersByTimeAsync(RETRY_MS * 2);
  expect([(await store.readCard(CANVAS, "c1"))?.hours, await store.readContent(CANVAS, card)]).toEqual([5, "typed"]);
  expect([autosave.unsaved.count, autosave.unwrittenContent("c1")]).toEqual([0, undefined]);
});

test("the clipboard carries a card, and nothing else is taken for one", () => {
  const text = cardClipboardText(CANVAS, card);
  expect(readCardClipboard(`\n${text}\n`)).toEqual({ pelmarsh: 1, kind: "card", canvasId: CANVAS, card });
  for (const wrong of [{ pelmarsh: 2 }, { kind: "group" }, { canvasId: 1 }, { card: {} }]) {
    expect(readCardClipboard(JSON.stringify({ ...JSON.parse(text), ...wrong }))).toBeUndefined();
  }
});
