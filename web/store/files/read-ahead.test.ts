import { describe, expect, test } from "vitest";
import { DataStore } from "../data-store";
import { CANVASES_FOLDER, CARDS_FOLDER, canvasPath, cardFilePath } from "../layout";
import { CANVAS, noteCard } from "../testing/store-fixture";
import { MemoryFiles } from "./memory-files";
import { readingAhead } from "./read-ahead";

/** Counts the reads that reach the disk, by path. */
class CountedFiles extends MemoryFiles {
  readonly reads = new Map<string, number>();

  override async readText(path: string): Promise<string | undefined> {
    this.reads.set(path, (this.reads.get(path) ?? 0) + 1);
    return super.readText(path);
  }

  cardReads(): number {
    return [...this.reads].filter(([path]) => path.includes(CARDS_FOLDER)).reduce((sum, [, count]) => sum + count, 0);
  }
}

/** More cards than one batch of reads holds. */
const COUNT = 150;
const ids = Array.from({ length: COUNT }, (_, index) => `card-${String(index).padStart(3, "0")}`);
const cardPath = (id: string) => canvasPath(CANVAS, cardFilePath(id));

async function readAheadCanvas() {
  const disk = new CountedFiles();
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
});
