import { beforeAll, expect, test } from "vitest";
import { loadMarkdownParser } from "../../kit/markdown/parser";
import { TaskTicker } from "./task-ticker";

beforeAll(() => loadMarkdownParser().then(() => undefined));

function slowFile(text: string) {
  const file = {
    text,
    read: async () => file.text,
    write: async (next: string) => {
      await new Promise((resolve) => setTimeout(resolve));
      file.text = next;
    },
  };
  return file;
}

test("quick ticks build on each other, also after one that failed", async () => {
  const ticker = new TaskTicker();
  const file = slowFile("- [ ] a\n- [ ] b");
  const failed = ticker.tick(0, file.text, { read: file.read, write: () => Promise.reject(new Error("disk full")) });
  void ticker.tick(0, file.text, file);
  const last = ticker.tick(1, "- [x] a\n- [ ] b", file);
  await expect(failed).rejects.toThrow("disk full");
  expect([await last, file.text]).toEqual(["- [x] a\n- [x] b", "- [x] a\n- [x] b"]);
});

test("a file that changed elsewhere, or cannot be read, is left alone", async () => {
  const ticker = new TaskTicker();
  const file = slowFile("- [ ] theirs");
  expect(await ticker.tick(0, "- [ ] mine", file)).toBe("- [ ] theirs");
  expect(await ticker.tick(0, "- [ ] mine", { ...file, read: () => Promise.reject(new Error()) })).toBe("- [ ] mine");
  expect(file.text).toBe("- [ ] theirs");
});
