import { describe, expect, test } from "vitest";
import { DataStore } from "../data-store";
import {
  CANVAS_FILE,
  CANVASES_FOLDER,
  CARDS_FOLDER,
  canvasPath,
  cardFilePath,
  MANIFEST_FILE,
  NOW_FILE,
} from "../layout";
import { newManifest } from "../manifest";
import { CANVAS, noteCard } from "../testing/store-fixture";
import type { StoredRecord } from "./file-access";
import { FOLDER_RECORD_BYTES, RECORD_BYTES, recordText } from "./json-files";
import { MemoryFiles } from "./memory-files";
import { readingAhead } from "./read-ahead";

/** Counts the reads and the lists that reach the disk, by path. */
class CountedFiles extends MemoryFiles {
  readonly reads = new Map<string, number>();
  readonly lists = new Map<string, number>();

  override async readText(path: string): Promise<string | undefined> {
    this.reads.set(path, (this.reads.get(path) ?? 0) + 1);
    return super.readText(path);
  }

  override async list(folder: string): Promise<string[]> {
    this.lists.set(folder, (this.lists.get(folder) ?? 0) + 1);
    return super.list(folder);
  }

  cardReads(): number {
    return [...this.reads].filter(([path]) => path.includes(CARDS_FOLDER)).reduce((sum, [, count]) => sum + count, 0);
  }
}

/** Parses records on the way, as the shell does, and counts those reads with the others. */
class CountedRecordFiles extends CountedFiles {
  async readRecord(path: string): Promise<StoredRecord | undefined> {
    const text = await this.readText(path);
    return text === undefined ? undefined : { value: JSON.parse(text) };
  }
}

/** More cards than one batch of reads holds. */
const COUNT = 150;
const ids = Array.from({ length: COUNT }, (_, index) => `card-${String(index).padStart(3, "0")}`);
const cardPath = (id: string) => canvasPath(CANVAS, cardFilePath(id));

async function readAheadCanvas(disk = new CountedFiles()) {
  for (const id of ids) await disk.writeText(cardPath(id), JSON.stringify(noteCard(id)));
  const files = readingAhead(disk);
  await files.readAhead(canvasPath(CANVAS, CARDS_FOLDER));
  return { disk, files, store: new DataStore(files) };
}

const titles = async (store: DataStore) =>
  [...(await store.loadScene(CANVAS)).cards.values()].map(({ id, title }) => `${id} ${title}`);

describe("reading a canvas ahead", () => {
  test("the canvas loads whole from the texts read ahead, each read from the disk once", async () => {
    const { disk, store } = await readAheadCanvas();
    expect(await titles(store)).toEqual(ids.map((id) => `${id} Idea`));
    expect(disk.cardReads()).toBe(COUNT);
  });

  test("records parsed on the way are read ahead as records, and the canvas loads whole from them", async () => {
    const { disk, store } = await readAheadCanvas(new CountedRecordFiles());
    expect(await titles(store)).toEqual(ids.map((id) => `${id} Idea`));
    expect(disk.cardReads()).toBe(COUNT);
  });

  test("a text is handed out once: a second load reads the disk again", async () => {
    const { disk, store } = await readAheadCanvas();
    await store.loadScene(CANVAS);
    expect(await titles(store)).toHaveLength(COUNT);
    expect(disk.cardReads()).toBe(2 * COUNT);
  });

  test("a change after the read ahead is what loads", async () => {
    const { files, store } = await readAheadCanvas();
    const [changed = "", removed = ""] = ids;
    await files.writeText(cardPath(changed), JSON.stringify(noteCard(changed, { title: "Changed" })));
    await files.remove(cardPath(removed));
    const loaded = await titles(store);
    expect(loaded).toHaveLength(COUNT - 1);
    expect(loaded).toContain(`${changed} Changed`);
    expect(loaded.some((line) => line.startsWith(`${removed} `))).toBe(false);
  });

  test("a removed folder loads nothing of what was read ahead under it", async () => {
    const { files, store } = await readAheadCanvas();
    await files.remove(`${CANVASES_FOLDER}/${CANVAS}`);
    expect(await titles(store)).toEqual([]);
  });

  test("a path changed before the read ahead is not read ahead, and what is forgotten is read again", async () => {
    const disk = new CountedFiles();
    for (const id of ids) await disk.writeText(cardPath(id), JSON.stringify(noteCard(id)));
    const files = readingAhead(disk);
    const [first = ""] = ids;
    await files.writeText(cardPath(first), JSON.stringify(noteCard(first, { title: "Newer" })));
    await files.readAhead(canvasPath(CANVAS, CARDS_FOLDER));
    expect(disk.reads.get(cardPath(first))).toBeUndefined();
    files.forget();
    const loaded = await titles(new DataStore(files));
    expect(loaded).toContain(`${first} Newer`);
    expect(disk.cardReads()).toBe(2 * COUNT - 1);
  });

  test("the opening of a canvas finds the manifest, the canvases, the Focus list and the cards at hand, each read once", async () => {
    const { disk, files } = await readAheadCanvas();
    const nowPath = canvasPath(CANVAS, NOW_FILE);
    await disk.writeText(MANIFEST_FILE, recordText(newManifest(new Date("2026-01-05T09:00:00Z"))));
    await disk.writeText(canvasPath(CANVAS, CANVAS_FILE), recordText({ id: CANVAS, title: "Ideas", createdAt: "" }));
    await disk.writeText(nowPath, recordText({ cardIds: [ids[1]] }));
    await files.readTextAhead(MANIFEST_FILE, RECORD_BYTES);
    for (const id of await files.listAhead(CANVASES_FOLDER))
      files.readTextAhead(canvasPath(id, CANVAS_FILE), RECORD_BYTES);
    files.readTextAhead(nowPath, RECORD_BYTES);
    const store = new DataStore(files);
    await store.open();
    expect((await store.listCanvases()).map(({ title }) => title)).toEqual(["Ideas"]);
    // The workspace reads the Focus list before the cards, and the store again after them.
    expect(await store.readNow(CANVAS)).toEqual([ids[1]]);
    const scene = await store.loadScene(CANVAS);
    expect([scene.cards.size, scene.now]).toEqual([COUNT, [ids[1]]]);
    const reads = [MANIFEST_FILE, canvasPath(CANVAS, CANVAS_FILE), nowPath].map((path) => disk.reads.get(path));
    expect(reads).toEqual([1, 1, 1]);
    expect([CANVASES_FOLDER, canvasPath(CANVAS, CARDS_FOLDER)].map((path) => disk.lists.get(path))).toEqual([1, 1]);
  });

  test("a text read ahead is handed only to a read with the same bound", async () => {
    const { disk, files } = await readAheadCanvas();
    const path = cardPath(ids[0] ?? "");
    await files.readText(path, RECORD_BYTES);
    expect(disk.reads.get(path)).toBe(2);
    await files.readText(path, FOLDER_RECORD_BYTES);
    expect(disk.reads.get(path)).toBe(2);
  });

  test("a change in a folder, or of a folder above it, forgets the list read ahead", async () => {
    const { files } = await readAheadCanvas();
    const folder = canvasPath(CANVAS, CARDS_FOLDER);
    await files.writeText(cardPath("card-new"), JSON.stringify(noteCard("card-new")));
    expect(await files.list(folder)).toContain("card-new.json");
    await files.listAhead(folder);
    await files.remove(`${CANVASES_FOLDER}/${CANVAS}`);
    expect(await files.list(folder)).toEqual([]);
  });
});
