import { expect, test } from "vitest";
import { History, type HistoryEntry, purgeableAttachments, purgeableCards } from "./history";
import { stepLabel } from "./step-label";
import { attached, noteCard } from "./testing/store-fixture";

const sized = (hours: number) => noteCard("a", { hours });
const resize = (at: number, from: number, to: number): HistoryEntry => ({
  label: "resize",
  key: "resize:a",
  at,
  changes: [{ id: "a", before: sized(from), after: sized(to) }],
});

test.each([
  ["merge within a second", 900, () => {}, 1],
  ["stay apart after a pause", 1100, () => {}, 2],
  ["stay apart after the gesture's end", 100, (history: History) => history.endGesture(), 2],
])("steps of one key %s", (_name, at, between, undoneTo) => {
  const history = new History();
  history.push(resize(0, 1, 2));
  between(history);
  history.push(resize(at, 2, 3));
  expect(history.last?.changes).toEqual([{ id: "a", before: sized(undoneTo), after: sized(3) }]);
});

test("a redo returns to the state that the undo left, recorded or not", () => {
  const history = new History();
  history.push(resize(0, 1, 2));
  history.undo(() => sized(7));
  expect(history.redo(() => sized(1))?.changes[0]?.after).toEqual(sized(7));
});

test("what only a dropped step could bring back is purged", () => {
  const history = new History();
  const withFiles = noteCard("a", attached("Attachments/A/old.pdf", "Attachments/A/later.pdf"));
  const withOne = noteCard("a", attached("Attachments/A/later.pdf"));
  history.push({
    label: "",
    at: 0,
    changes: [
      { id: "gone", before: noteCard("gone") },
      { id: "kept", before: noteCard("kept") },
      { id: "a", before: withFiles, after: withOne },
    ],
  });
  for (let step = 1; step < 200; step++) {
    expect(history.push({ label: "", at: 0, changes: [{ id: "kept" }, { id: "a", before: withOne }] })).toEqual([]);
  }
  const dropped = history.push(resize(0, 1, 2));
  expect(purgeableCards(dropped, history, (id) => id === "a")).toEqual(["gone"]);
  expect(purgeableAttachments(dropped, history, (id) => (id === "a" ? sized(2) : undefined))).toEqual([
    "Attachments/A/old.pdf",
  ]);
});

test("forgetting a card drops only the steps that then say nothing", () => {
  const history = new History();
  history.push({ ...resize(0, 1, 2), label: "with Focus", now: { before: [], after: ["b"] } });
  history.push(resize(5000, 2, 3));
  history.forget("a");
  expect([history.undoLabel, history.references("a")]).toEqual(["with Focus", false]);
});

test.each([
  [["Planning the garden beds for spring"], "moving “Planning the garden bed…”"],
  [["x".repeat(24)], `moving “${"x".repeat(24)}”`],
  [["  "], "moving a card"],
  [["a", "b", "c"], "moving 3 cards"],
])("labels the move of %j", (titles, label) =>
  expect(
    stepLabel(
      "move",
      titles.map((title) => ({ title })),
    ),
  ).toBe(label),
);
