import { afterEach, beforeEach, expect, test, vi } from "vitest";
import { UnsavedWrites } from "./unsaved-writes";

beforeEach(() => void vi.useFakeTimers());
afterEach(() => void vi.useRealTimers());

/** A write that the disk refuses until `disk.back`. */
function setUp() {
  const disk = { back: false, written: [] as string[] };
  const unsaved = new UnsavedWrites();
  const write = (text: string) =>
    unsaved
      .write("card", async () => {
        if (!disk.back) throw new Error("Read-only file system");
        disk.written.push(text);
      })
      .catch(() => {});
  return { disk, unsaved, write };
}

test("before the end it tries often for a while, and what a disk that comes back takes lands", async () => {
  const { disk, unsaved, write } = setUp();
  await write("a");
  const ending = unsaved.beforeEnding(3000);
  setTimeout(() => {
    disk.back = true;
  }, 600);
  await vi.advanceTimersByTimeAsync(1000);
  await ending;
  expect([disk.written, unsaved.count]).toEqual([["a"], 0]);
});

test("it gives up after its patience, or at once when told to", async () => {
  const { disk, unsaved, write } = setUp();
  await write("a");
  const ending = unsaved.beforeEnding(1000);
  await vi.advanceTimersByTimeAsync(1500);
  await ending;
  expect([unsaved.count, unsaved.reason]).toEqual([1, "Read-only file system"]);
  unsaved.giveUp();
  disk.back = true;
  await vi.advanceTimersByTimeAsync(10_000);
  expect([disk.written, unsaved.count]).toEqual([[], 0]);
});
