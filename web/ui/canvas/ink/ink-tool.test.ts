// @vitest-environment jsdom
import { afterEach, beforeEach, expect, test, vi } from "vitest";
import type { Point } from "../../../model/geometry";
import { cardArrow, type Ink } from "../../../model/ink";
import { buildScene } from "../../../model/scene";
import { noteCard } from "../../../store/testing/store-fixture";
import { el } from "../../kit/dom";
import { CanvasController } from "../controller/canvas-controller";
import { recordDrawing } from "../paint/testing/recording-context";
import { InkTool } from "./ink-tool";

recordDrawing();
vi.stubGlobal(
  "ResizeObserver",
  class {
    observe() {}
  },
);
vi.stubGlobal("matchMedia", () => ({ matches: true }));

// At 40 pixels a unit, with the world's origin in the stage's corner: "a" spans 40 to 120, "b" 280 to 360.
const cards = [1, 7].map((x, index) => noteCard(index ? "b" : "a", { rect: { x, y: 1, w: 2, h: 2 } }));
const at = (x: number, y: number): Point => ({ x, y });
const label = { id: "label", text: "Birds", x: 5, y: 8, sizeWorld: 1, colour: "clay" as const };

let canvas: CanvasController;
let ink: InkTool;

const frame = () => vi.advanceTimersByTime(50);
const field = () => document.querySelector(".ink-field") as HTMLInputElement;
const key = (name: string) => ink.handleKey({ key: name });

function load(stored: Partial<Ink> = {}): void {
  canvas.loadScene(buildScene(cards, [], [], { labels: [], arrows: [], ...stored }), { x: 12.5, y: 7.5, zoom: 40 });
  frame();
}

function drag(from: Point, ...path: Point[]): void {
  const gesture = ink.press(from, { card: canvas.cardAtScreen(from), onGroup: false });
  for (const point of path) gesture?.move(point);
  gesture?.end(path.at(-1) ?? from, true);
  canvas.endGesture();
  frame();
}

function type(text: string, last = "Enter"): void {
  field().value = text;
  field().dispatchEvent(new KeyboardEvent("keydown", { key: last }));
  frame();
}

function click(title: string): void {
  document.querySelector<HTMLElement>(`.ink-row [title="${title}"]`)?.click();
  frame();
}

beforeEach(() => {
  vi.useFakeTimers();
  const stage = Object.defineProperties(el("div"), { clientWidth: { value: 1000 }, clientHeight: { value: 600 } });
  document.body.replaceChildren(stage);
  canvas = new CanvasController(stage);
  ink = new InkTool(stage, canvas);
  load();
});

afterEach(() => void vi.useRealTimers());

test("a label is written, edited and deleted by emptying it; an empty new one leaves no step", () => {
  key("t");
  drag(at(200, 400));
  type("  ", "Escape");
  expect([ink.tool, canvas.canUndo, field().hidden]).toEqual([null, false, true]);

  key("t");
  drag(at(200, 400));
  type("  Read   first ");
  expect(canvas.ink.labels).toMatchObject([{ text: "Read first", x: 5, y: 10 - 0.7 * 0.9, sizeWorld: 0.9 }]);
  key("Enter");
  type("Read first");
  expect(canvas.undoLabel).toBe("writing a label");
  ink.doubleClick(at(210, 390));
  type("");
  expect([canvas.ink.labels, canvas.undoLabel]).toEqual([[], "deleting a label"]);
});

test("a label being written is not carried to another canvas", () => {
  key("t");
  drag(at(200, 400));
  field().value = "Stray";
  load();
  expect([field().hidden, canvas.ink.labels]).toEqual([true, []]);
});

test("a label drag starts at 4 pixels and is one step", () => {
  load({ labels: [label] });
  drag(at(210, 330), at(213, 330));
  expect(canvas.canUndo).toBe(false);
  drag(at(210, 330), at(230, 330), at(250, 370));
  expect(canvas.ink.labels).toEqual([{ ...label, x: 6, y: 9 }]);
  canvas.undo();
  expect([canvas.ink.labels, canvas.canUndo]).toEqual([[label], false]);
});

test.each([
  ["from card to card", at(80, 80), at(300, 80), [{ from: { cardId: "a" }, to: { cardId: "b" } }]],
  ["from a card to a point", at(80, 80), at(200, 80), [{ from: { cardId: "a" }, to: { x: 5, y: 2 } }]],
  ["within one card", at(80, 80), at(90, 80), []],
  ["under 14 pixels", at(500, 80), at(513, 80), []],
])("an arrow drawn %s", (_, from, to, arrows) => {
  key("a");
  drag(from, to);
  expect(canvas.ink.arrows).toMatchObject(arrows);
  expect([ink.tool, canvas.inkView.draft]).toEqual([null, undefined]);
});

test("an arrow between cards is not moved by a drag; it is restyled from the width it shows, and copied free", () => {
  load({ arrows: [cardArrow("arrow", "a", "b", 1)] });
  drag(at(130, 84), at(130, 200));
  expect(canvas.canUndo).toBe(false);
  const width = () => canvas.ink.arrows[0]?.widthWorld;
  click("Thicker");
  expect(width()).toBeCloseTo(0.06 * 1.4);
  click("Thinner");
  expect(width()).toBeCloseTo(1.8 / 40);
  click("Teal");
  click("Reverse");

  canvas.notePointer(at(400, 400));
  expect(ink.pasteText(ink.copyText() ?? "")).toBe(true);
  expect(canvas.ink.arrows[1]).toMatchObject({ colour: "teal", from: { x: 12, y: 10 }, to: { x: 8, y: 10 } });
  expect([key("Delete"), canvas.ink.arrows.length, key("Delete"), key("Escape")]).toEqual([true, 1, false, false]);
});

test.each([
  "Birds",
  JSON.stringify({ pelmarsh: 2, kind: "label", label }),
  JSON.stringify({ pelmarsh: 1, kind: "arrow", label }),
  JSON.stringify({ pelmarsh: 1, kind: "label", label: { ...label, sizeWorld: 0 } }),
])("declines to paste %s", (text) => expect([ink.pasteText(text), canvas.canUndo]).toEqual([false, false]));

test("ink and cards are never selected together", () => {
  load({ labels: [label] });
  canvas.select("a");
  drag(at(210, 330));
  expect([canvas.selectedId, ink.copyText()]).toEqual([null, expect.stringContaining("Birds")]);
  canvas.select("a");
  frame();
  expect(ink.copyText()).toBeUndefined();
});

test("a click on a stub's name goes to the card that it names", () => {
  load({ arrows: [cardArrow("arrow", "a", "b", 0.06)] });
  canvas.setCardPosition("b", 40, 1);
  frame();
  drag(canvas.inkMarks.stubs.find(({ atCardId }) => atCardId === "a")?.rect ?? at(0, 0));
  expect(canvas.selectedId).toBe("b");
});
