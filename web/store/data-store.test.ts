import "fake-indexeddb/auto";
import { beforeEach, expect, test, vi } from "vitest";
import type { StoredRecord } from "./files/file-access";
import { IndexedDbFiles } from "./files/indexed-db-files";
import { MemoryFiles } from "./files/memory-files";
import { storeCases } from "./testing/store-cases";

/** Parses records on the way, as the shell does: a text that is not JSON comes as it is. */
class RecordFiles extends MemoryFiles {
  async readRecord(path: string): Promise<StoredRecord | undefined> {
    const text = await this.readText(path);
    if (text === undefined) return undefined;
    try {
      return { value: JSON.parse(text) };
    } catch {
      return { text };
    }
  }
}

beforeEach(() => void vi.spyOn(console, "warn").mockImplementation(() => {}));

test.each(Object.entries(storeCases))("%s", (_name, run) => run(() => new MemoryFiles()));

test.each(Object.entries(storeCases))("%s, with the records parsed as they are read", (_name, run) =>
  run(() => new RecordFiles()),
);

test("the browser's files are there again when the database is reopened", async () => {
  const files = await new IndexedDbFiles("test").open();
  await files.writeText("a/gone/x", "x");
  await files.appendText("a/log", "1");
  await files.appendText("a/log", "2");
  await files.writeBytes("b", new Blob([new Uint8Array([7])]));
  await files.remove("a/gone");
  const again = await new IndexedDbFiles("test").open();
  expect([again.paths(), await again.readText("a/log"), await again.readBytes("b")]).toEqual([
    ["a/log", "b"],
    "12",
    new Uint8Array([7]),
  ]);
});
