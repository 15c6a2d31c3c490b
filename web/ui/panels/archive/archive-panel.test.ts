// @vitest-environment jsdom

import { expect, test, vi } from "vitest";
import type { ArchivedCard } from "../../../store/loaders";
import { taskAt } from "../../../store/testing/store-fixture";
import { find, texts } from "../../kit/testing/page-queries";
import { type ArchiveHooks, ArchivePanel } from "./archive-panel";

const ENTRIES: ArchivedCard[] = [
  { card: taskAt("b", 0, 0, { hours: 2, progress: 0.25 }), archivedAt: "2026-03-05T12:00:00Z", group: "Rome" },
  { card: taskAt("C", 0, 0, { hours: 10, progress: 1 }), archivedAt: "2026-03-06T12:00:00Z" },
  { card: taskAt("a", 0, 0, { hours: 2 }), archivedAt: "2026-03-07T12:00:00Z" },
];

const titles = () => texts(".archive-cell-title").join("");
const settle = () => new Promise((done) => setTimeout(done));

async function openArchive(hooks: Partial<ArchiveHooks> = {}) {
  document.body.replaceChildren();
  const canvas = { restoreArchived: vi.fn(), setSelection: vi.fn(), fitCards: vi.fn() };
  const panel = new ArchivePanel(document.body, canvas, {
    list: async () => ENTRIES,
    remove: async () => {},
    ...hooks,
  });
  panel.open();
  await settle();
  return { canvas, panel };
}

test("columns sort both ways, and equal values keep the order of archiving", async () => {
  await openArchive();
  expect(titles()).toBe("aCb");
  expect(texts(".archive-row:last-child td").slice(0, 6)).toEqual(["b", "Task", "2h", "25%", "Rome", "Mar 5, 2026"]);
  const orders = ["Hours", "Hours", "Title"].map((header) => {
    find(".archive-sort", header).click();
    return titles();
  });
  expect(orders).toEqual(["Cba", "baC", "abC"]);
});

test("closing selects what was restored in that opening, and nothing else", async () => {
  const { canvas, panel } = await openArchive();
  find("button", "Restore").click();
  find("button", "Restore").click();
  expect(texts(".archive-count")).toEqual(["1 card"]);
  panel.close();
  panel.open();
  panel.close();
  expect(canvas.setSelection.mock.calls).toEqual([[["a", "C"]]]);
});

test("one row confirms at a time, and a deletion that fails brings its row back", async () => {
  vi.spyOn(console, "error").mockImplementation(() => {});
  const remove = vi.fn().mockRejectedValue(new Error("disk failure"));
  await openArchive({ remove });
  find(".archive-row:first-child .is-danger").click();
  find(".archive-row:last-child .is-danger").click();
  expect(texts(".confirm-text")).toEqual(["Permanently delete “b”?"]);
  find(".confirm-button.is-danger").click();
  expect([titles(), remove.mock.calls]).toEqual(["aC", [["b"]]]);
  await settle();
  expect(titles()).toBe("aCb");
});

test("a list that answers an earlier opening is ignored", async () => {
  const answers: ((entries: ArchivedCard[]) => void)[] = [];
  const { panel } = await openArchive({ list: () => new Promise((answer) => answers.push(answer)) });
  panel.close();
  panel.open();
  answers[1]?.([]);
  answers[0]?.(ENTRIES);
  await settle();
  expect(texts(".archive-count, .archive-empty")).toEqual([
    "",
    "No archived cards yet. Right-click a card and choose Archive.",
  ]);
});

test("a long archive is built as it is scrolled, with no row lost to a restore", async () => {
  const many = Array.from({ length: 150 }, (_, n) => ({ card: taskAt(`${n}`, 0, 0), archivedAt: "never" }));
  await openArchive({ list: async () => many });
  expect(texts(".archive-row")).toHaveLength(100);
  find("button", "Restore").click();
  find(".archive-body").dispatchEvent(new Event("scroll"));
  expect(texts(".archive-cell-title")).toEqual(many.slice(1).map(({ card }) => card.title));
});
