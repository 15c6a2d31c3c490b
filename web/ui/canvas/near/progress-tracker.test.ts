// @vitest-environment jsdom
import { expect, test, vi } from "vitest";
import type { Card, Unit } from "../../../model/card";
import { noteCard } from "../../../store/testing/store-fixture";
import { fakeSizes } from "../../kit/testing/fake-sizes";
import { ProgressTracker } from "./progress-tracker";

const resize = fakeSizes();
const book: Partial<Card> = { type: "book", source: { kind: "book", pages: 300 }, progress: 0.1 };

function trackerOf(card: Partial<Card>) {
  const host = { setProgress: vi.fn(), endGesture: vi.fn(), setDone: vi.fn(), toggleUnit: vi.fn() };
  const tracker = new ProgressTracker(host, () => {});
  tracker.setCard(noteCard("a", card));
  document.body.replaceChildren(tracker.element);
  const shown = (part: string) =>
    [...document.querySelectorAll<HTMLInputElement>(`.tracker-${part}`)].filter((found) => !found.closest("[hidden]"));
  return { host, tracker, shown };
}

const numbered = (count: number, done = 0): Unit[] =>
  Array.from({ length: count }, (_, at) => ({ id: `u${at}`, title: `${at + 1}`, hours: 1, done: at < done }));

test.each<[Partial<Card>, string[]]>([
  [book, ["position", "page"]],
  [{ tracker: "position" }, ["position"]],
  [{ type: "video" }, ["done"]],
  [{ type: "video", progress: 0.4 }, ["done", "rail"]],
  [{ type: "video", progress: 1 }, ["done"]],
  [{ type: "audio", source: { kind: "file", type: "audio", originalName: "a", assetPath: "a.mp3" } }, ["rail"]],
  [{ ...book, units: numbered(2) }, ["units", "rail"]],
])("%j shows %j", (card, parts) => {
  const { shown } = trackerOf(card);
  expect(["units", "done", "position", "rail", "page"].filter((part) => shown(part).length > 0)).toEqual(parts);
});

test.each([
  ["150", "150", [["a", 0.5]]],
  ["400", "300", [["a", 1]]],
  ["abc", "30", []],
])("the page %s becomes %s", (entry, page, calls) => {
  const { host, shown } = trackerOf(book);
  const field = shown("page")[0] as HTMLInputElement;
  field.focus();
  field.value = entry;
  field.dispatchEvent(new Event("change"));
  expect([field.value, host.setProgress.mock.calls]).toEqual([page, calls]);
  expect(host.endGesture).toHaveBeenCalledTimes(calls.length);
});

test("a small room shows the units around the first that is not done, and keeps its rows", () => {
  const { host, tracker, shown } = trackerOf({ units: numbered(30, 20) });
  resize(shown("units")[0] ?? null, 190, 60);
  const boxes = shown("check");
  expect(boxes.map((box) => box.getAttribute("aria-label"))).toContain("Unit 21");
  expect([boxes.length, shown("more")[0]?.textContent]).toEqual([7, "+23"]);

  const box = boxes.find((candidate) => !candidate.checked);
  box?.click();
  expect(host.toggleUnit.mock.calls).toEqual([["a", "u20"]]);
  tracker.setCard(noteCard("a", { units: numbered(30, 21) }));
  resize(shown("units")[0] ?? null, 500, 500);
  expect([shown("check").length, shown("more").length, box?.isConnected]).toEqual([30, 0, true]);
});
