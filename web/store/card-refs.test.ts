import { expect, test } from "vitest";
import { cardRefKey, mergeFocusOrder, moveCardRef } from "./card-refs";

const ref = (key: string) => ({ canvasId: key.charAt(0), cardId: key.slice(2) });

test("the stored order interleaves the canvases, and each canvas orders its own cards", () => {
  const lists = [
    { canvasId: "A", cardIds: ["1", "3"] },
    { canvasId: "B", cardIds: ["4", "2"] },
  ];
  expect(mergeFocusOrder(["B/2", "A/1", "B/9"].map(ref), lists).map(cardRefKey)).toEqual(["B/4", "A/1", "A/3", "B/2"]);
});

test("a move is clamped to the list, and one that changes nothing answers the same list", () => {
  const order = ["A/1", "A/2", "B/1"].map(ref);
  expect(moveCardRef(order, ref("A/1"), 9).map(cardRefKey)).toEqual(["A/2", "B/1", "A/1"]);
  expect(moveCardRef(order, ref("C/1"), 0)).toBe(order);
});
