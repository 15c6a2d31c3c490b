import "fake-indexeddb/auto";
import { beforeEach, expect, test, vi } from "vitest";
import { IndexedDbFiles } from "./files/indexed-db-files";
import { MemoryFiles } from "./files/memory-files";
import { storeCases } from "./testing/store-cases";

beforeEach(() => void vi.spyOn(console, "warn").mockImplementation(() => {}));

test.each(Object.entries(storeCases))("%s", (_name, run) => run(() => new MemoryFiles()));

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
