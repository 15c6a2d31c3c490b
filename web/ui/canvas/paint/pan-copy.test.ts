import { expect, test } from "vitest";
import { buildScene } from "../../../model/scene";
import { PanCopy } from "./pan-copy";
import type { RenderState } from "./render-state";
import { restingState } from "./testing/render-states";

const scene = buildScene([], []);
const size = { w: 1000, h: 600 };
const inkView = {};

function stateAt(x: number, y: number, changes: Partial<RenderState> = {}): RenderState {
  return restingState(scene, { camera: { x, y, zoom: 10 }, inkView, ...changes });
}

test("a pan by whole pixels moves the picture and paints the strips it uncovers", () => {
  const copy = new PanCopy();
  copy.remember(stateAt(0, 0), 1);
  // The content moves 30 pixels left and 20 down.
  expect(copy.step(stateAt(3, -2), 1, size)).toEqual({
    dx: -30,
    dy: 20,
    strips: [
      { x: 970, y: 0, w: 30, h: 600 },
      { x: 0, y: 0, w: 1000, h: 20 },
    ],
  });
  copy.remember(stateAt(0, 0), 2);
  expect(copy.step(stateAt(0.5, 0), 2, size)?.strips).toEqual([{ x: 495, y: 0, w: 5, h: 300 }]);
});

test.each<[string, RenderState]>([
  ["a part of a pixel", stateAt(0.05, 0)],
  ["another zoom", stateAt(0, 0, { camera: { x: 0, y: 0, zoom: 11 } })],
  ["a card under the pointer", stateAt(1, 0, { hoverId: "a" })],
  ["a label taken into its editor", stateAt(1, 0, { inkView: { editingLabelId: "l" } })],
  ["a cover that arrived", stateAt(1, 0, { coversVersion: 1 })],
  ["a card on its way up", stateAt(1, 0, { lift: new Map([["a", 0.5]]) })],
  ["a changed card", stateAt(1, 0, { sceneRevision: 1 })],
  ["as far as the whole width", stateAt(100, 0)],
])("the whole frame is painted after %s", (_, next) => {
  const copy = new PanCopy();
  copy.remember(stateAt(0, 0), 1);
  expect(copy.step(next, 1, size)).toBeUndefined();
});

// A raised card shows its arrows' stubs on the layer of lifted cards: the world's picture stays as it was.
test("a card raised for its arrows lets the picture move", () => {
  const copy = new PanCopy();
  copy.remember(stateAt(0, 0), 1);
  expect(
    copy.step(stateAt(1, 0, { raisedCardIds: new Set(["a"]), inkView: { raisedCardIds: ["a"] } }), 1, size),
  ).toBeDefined();
});
