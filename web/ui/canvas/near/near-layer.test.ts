// @vitest-environment jsdom
import { beforeAll, beforeEach, expect, test, vi } from "vitest";
import type { Card } from "../../../model/card";
import type { DetailLevel } from "../../../model/detail-levels";
import { noteCard } from "../../../store/testing/store-fixture";
import { el } from "../../kit/dom";
import { loadMarkdownParser } from "../../kit/markdown/parser";
import { fakeSizes } from "../../kit/testing/fake-sizes";
import { restingDoneMark } from "../paint/done-mark";
import type { FaceHost } from "./face-host";
import { NearLayer } from "./near-layer";

// The fields stay text areas, which a test can type into.
vi.mock("../../kit/markdown/code-editor", () => ({ createCodeEditor: undefined }));
fakeSizes();
beforeAll(() => loadMarkdownParser().then(() => undefined));

const note = noteCard("a", { rect: { x: 0, y: 0, w: 3, h: 4 } });
const over = noteCard("b", { rect: { x: 2, y: 3, w: 3, h: 4 }, source: { kind: "manual" } });
const none = new Set<string>();
const find = (selector: string) => document.querySelector<HTMLElement>(selector);
const settle = () => new Promise((resolve) => setTimeout(resolve));

let stored: string;
let host: ReturnType<typeof makeHost>;
let layer: NearLayer;

function makeHost() {
  return {
    selectedId: "a" as string | null,
    loadContent: vi.fn(async () => stored),
    setContent: (_id: string, text: string) => {
      stored = text;
    },
    tickTask: async () => stored,
    finishContent: vi.fn(),
    setUnits: vi.fn(),
  };
}

beforeEach(() => {
  stored = "Text";
  host = makeHost();
  document.body.replaceChildren();
  layer = new NearLayer(document.body, host as unknown as FaceHost, () => {}, el("canvas", "lift-layer"));
});

function frame(cards: Card[], level: DetailLevel, { x = 0, lifted = "" } = {}): void {
  const [camera, viewport] = [
    { x, y: 0, zoom: 100 },
    { widthPx: 800, heightPx: 600 },
  ];
  layer.update(
    cards,
    () => level,
    (id) => id === lifted,
    camera,
    viewport,
    none,
    none,
    () => restingDoneMark,
  );
}

function type(text: string): void {
  const area = document.activeElement as HTMLTextAreaElement;
  area.value += text;
  area.dispatchEvent(new Event("input"));
}

function press(key: string): void {
  document.activeElement?.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true }));
}

test("a face has a hole under a card above it, unless that card is lifted over it", () => {
  frame([note, over], "near");
  expect(find("[data-card-id=a]")?.style.clipPath).toBe(
    'path(evenodd, "M -24 -24 H 324 V 424 H -24 Z M 200 300 H 324 V 424 H 200 Z")',
  );
  frame([note, over], "near", { lifted: "b" });
  expect(find("[data-card-id=a]")?.style.clipPath).toBe("");
  const stack = ["[data-card-id=a]", ".lift-layer", "[data-card-id=b]"].map((part) => find(part)?.style.zIndex);
  expect(stack).toEqual(["1", "2", "3"]);
});

test("a pan or a drag writes nothing but each face's transform, and reads no text again", async () => {
  frame([note, over], "near");
  await expect.poll(() => find(".md-text")?.textContent).toBe("Text");
  const writes = new MutationObserver(() => {});
  writes.observe(document.body, { subtree: true, attributes: true, childList: true, characterData: true });
  const dragged = [note, over].map((card) => ({ ...card, rect: { ...card.rect, y: card.rect.y + 1 }, updatedAt: "" }));
  frame(dragged, "near", { x: 0.5 });
  expect(writes.takeRecords().map((write) => write.attributeName)).toEqual(["style", "style"]);
  expect(host.loadContent).toHaveBeenCalledOnce();
});

test("keys typed before the card has a face reach its writer, and zooming away keeps the writer", async () => {
  layer.editContent("a");
  frame([note], "mid");
  type(" on the way");
  frame([note], "summary");
  await expect.poll(() => layer.isWriting("a")).toBe(true);
  // A fly draws back on its way, and a wheel turned meanwhile may leave the view far out.
  frame([note], "far");
  type(" and after");
  expect([stored, layer.isWriting("a")]).toEqual(["Text on the way and after", true]);
  press("Escape");
  frame([note], "far");
  expect(host.finishContent.mock.calls).toEqual([["a", "Text on the way and after"]]);
  expect(find(".near-card")).toBeNull();
});

test("a writer still opening when the view leaves the card's level keeps the keys", async () => {
  layer.editContent("a");
  frame([note], "summary");
  type(" early");
  frame([note], "far");
  await settle();
  type(" late");
  expect([stored, layer.isWriting("a")]).toEqual(["Text early late", true]);
});

test("scrolled out of view, a card's writer takes the keys until another card is selected", async () => {
  layer.editContent("a");
  frame([note], "near");
  await expect.poll(() => layer.isWriting("a")).toBe(true);
  frame([], "near");
  type(" more");
  expect([stored, layer.isWriting("a")]).toEqual(["Text more", true]);
  host.selectedId = "b";
  frame([], "near");
  expect(host.finishContent.mock.calls).toEqual([["a", "Text more"]]);
  expect(find(".near-card")).toBeNull();
});

test("Escape before the writer has opened finishes the text and calls the writer off", async () => {
  layer.editContent("a");
  type("!");
  press("Escape");
  frame([note], "near");
  await settle();
  expect([layer.isWriting("a"), host.finishContent.mock.calls]).toEqual([false, [["a", "Text!"]]]);
});

test("a text that cannot be read is never written over", async () => {
  vi.spyOn(console, "warn").mockImplementation(() => {});
  host.loadContent.mockRejectedValue(new Error("unreadable"));
  frame([note], "near");
  layer.editContent("a");
  type("new");
  await settle();
  expect([layer.isWriting("a"), stored, document.activeElement]).toEqual([false, "Text", document.body]);
});

test("ticking a task in a text that changed elsewhere shows the stored text", async () => {
  stored = "- [ ] mine";
  frame([note], "near");
  await expect.poll(() => find(".md-check")).not.toBeNull();
  stored = "Theirs";
  find(".md-check")?.click();
  await expect.poll(() => find(".md-text")?.textContent).toBe("Theirs");
});

test("the units editor takes a summary out of its rest; Escape closes its help first", () => {
  layer.editUnits("b");
  frame([over], "summary");
  expect(find(".near-card")?.inert).toBe(false);
  type("Chapter 1-20");
  expect(find(".near-editor-summary")?.textContent).toContain("20 units");
  find(".near-editor-help")?.click();
  expect(find(".units-help")).not.toBeNull();
  press("Escape");
  expect(find(".units-help")).toBeNull();
  find(".near-editor-actions .is-primary")?.click();
  expect(host.setUnits.mock.lastCall?.[1]).toHaveLength(20);
  frame([over], "summary");
  expect(find(".near-card")?.inert).toBe(true);
});
