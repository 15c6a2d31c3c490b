import { expect, test } from "vitest";
import { popOutSize } from "./pop-out-size";
import { isFocusPadAction, isPopOutActionMessage } from "./window-messages";
import { readFocusPadRecord, readPopOutRecords } from "./window-records";
import { parsePopOutUrl, popOutLabel, popOutUrl } from "./window-routes";

test("any canvas name gives a plain label and an address that leads back to the card", () => {
  expect(popOutLabel("my é_😀", "k2x")).toBe("card-my_20__e9__5f__1f600_-k2x");
  expect(parsePopOutUrl(popOutUrl("a+b & c?", "k/2"))).toEqual({ canvasId: "a+b & c?", cardId: "k/2" });
  expect(["?card=%2Fb", "?card=a%2F", "?card=ab", ""].map(parsePopOutUrl).filter(Boolean)).toEqual([]);
});

test.each([
  [1, 1, 332, 344],
  [1, 2, 252, 484],
  [4, 1, 472, 154],
  [1, 5, 142, 594],
  [1, 3, 179, 485],
])("a card of %d by %d gets a window of %d by %d", (w, h, windowWidthPx, windowHeightPx) => {
  expect(popOutSize({ w, h })).toMatchObject({ windowWidthPx, windowHeightPx });
});

test("malformed records and messages count for nothing", () => {
  expect(readPopOutRecords([{ canvasId: "a", cardId: "b", x: 10 }, { cardId: "c" }, null])).toEqual([
    { canvasId: "a", cardId: "b", pinned: false },
  ]);
  expect(readFocusPadRecord({ out: "yes" })).toEqual({ out: false, pinned: false });
  const actions = [null, { kind: "toString" }, { kind: "setProgress", fraction: "1" }, { kind: "move", toIndex: 1 }];
  expect(
    actions.filter(
      (action) => isFocusPadAction(action) || isPopOutActionMessage({ canvasId: "a", cardId: "b", action }),
    ),
  ).toEqual([]);
});
