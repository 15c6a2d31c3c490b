// @vitest-environment jsdom

import { expect, test, vi } from "vitest";
import type { Card } from "../../model/card";
import { taskAt } from "../../store/testing/store-fixture";
import { testCanvas } from "../canvas/controller/testing/test-canvas";
import { el, withAttributes } from "../kit/dom";
import { CardMenu } from "./card-menu";

function menuFor(cards: Card[]) {
  const controller = testCanvas(cards);
  const menu = new CardMenu(controller.root, controller, { deleteCards: vi.fn(), setHours: vi.fn() });
  controller.selectAll();
  menu.open("a", { x: 0, y: 0 });
  const rows = [...controller.root.querySelectorAll<HTMLElement>(".menu > :is(.menu-item, .menu-separator)")];
  return { controller, rows, labels: rows.map((row) => row.textContent || "|").join(" ") };
}

const words = { kind: "derived", basis: { measure: "words", count: 5000 } } as const;

test.each<[string, Partial<Card>, string, string]>([
  ["a task", {}, "", "Add progress slider | Set hours… | Look up"],
  [
    "a note sized by hand",
    { source: { kind: "markdown", path: "Notes/a.md" } },
    "Open ",
    "Add progress slider | Set hours… Size to content",
  ],
  [
    "a captured article with a slider",
    {
      source: {
        kind: "link",
        url: "https://example.org",
        domain: "example.org",
        type: "article",
        pagePath: "Pages/a/a.md",
      },
      estimate: words,
      tracker: "position",
    },
    "Open Open in browser ",
    "Remove progress slider Reading speed",
  ],
  ["a video that could not be measured", { type: "video", estimate: { kind: "pending" } }, "", "| Look up"],
])("the menu of %s", (_name, changes, opening, middle) => {
  expect(menuFor([taskAt("a", 0, 0, changes)]).labels).toBe(
    `${opening}Notes and attachments | Mark as done Add to Focus | Add units ${middle} | Archive Delete`,
  );
});

test("the menu of one of three selected cards acts on all three", () => {
  const { controller, rows } = menuFor(["a", "b", "c"].map((id, n) => taskAt(id, n * 3, 0)));
  rows.find((row) => row.textContent === "Archive (3 cards)")?.click();
  expect(controller.undoLabel).toBe("archiving 3 cards");
});

test.each<[string, (controller: ReturnType<typeof testCanvas>) => void]>([
  ["the camera flies to another card", (controller) => controller.fitCard("far")],
  ["its card is moved out of view", (controller) => controller.setCardPosition("a", 200, 0)],
  ["the focus moves to a panel", () => document.body.append(withAttributes(el("input"), { autofocus: "" }))],
])("the menu closes when %s", (_name, change) => {
  const controller = testCanvas([taskAt("a", 0, 0), taskAt("far", 100, 0)]);
  const menu = new CardMenu(controller.root, controller, { deleteCards: vi.fn(), setHours: vi.fn() });
  menu.open("a", { x: 0, y: 0 });
  vi.advanceTimersToNextFrame();
  expect(menu.isOpen).toBe(true);
  change(controller);
  document.querySelector<HTMLElement>("input")?.focus();
  vi.advanceTimersByTime(2000);
  expect(menu.isOpen).toBe(false);
});

test("a menu opened for a card off screen stays open while the view is still", () => {
  const controller = testCanvas([taskAt("a", 0, 0), taskAt("far", 100, 0)]);
  const menu = new CardMenu(controller.root, controller, { deleteCards: vi.fn(), setHours: vi.fn() });
  menu.open("far", { x: 0, y: 0 });
  vi.advanceTimersByTime(500);
  expect(menu.isOpen).toBe(true);
});

// From a list, a card is pointed at while the view still flies to the last one chosen: "a" is in view when its menu
// opens, and the flight takes it out of view.
test.each(["far", "a"])("a menu opened for %s while the view is on its way stays open", (id) => {
  const controller = testCanvas([taskAt("a", 0, 0), taskAt("far", 100, 0)]);
  const menu = new CardMenu(controller.root, controller, { deleteCards: vi.fn(), setHours: vi.fn() });
  controller.fitCard("far");
  vi.advanceTimersToNextFrame();
  const seenAtOpen = controller.detailLevelOf(id) !== undefined;
  menu.open(id, { x: 0, y: 0 });
  vi.advanceTimersByTime(3000);
  expect([seenAtOpen || id === "far", controller.isFlying, menu.isOpen]).toEqual([true, false, true]);
});
