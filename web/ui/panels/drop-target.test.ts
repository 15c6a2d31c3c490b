// @vitest-environment jsdom

import { expect, test } from "vitest";
import { taskAt } from "../../store/testing/store-fixture";
import { testCanvas } from "../canvas/controller/testing/test-canvas";
import { DropTarget } from "./drop-target";

const file = new File(["x"], "x.txt");
const TWO = "https://a.example/\r\nhttps://b.example/";

function dropOn(targetId: string | undefined, files: File[], text: string) {
  const controller = testCanvas();
  const calls: unknown[][] = [];
  const noted =
    (name: string) =>
    (...args: unknown[]) =>
      void calls.push([name, ...args]);
  new DropTarget(controller.root, controller, {
    targetAt: () => (targetId ? taskAt(targetId, 0, 0) : undefined),
    isBlankNewCard: (id) => id === "blank",
    newCardFromFiles: noted("newCardFromFiles"),
    newCardFromUrl: noted("newCardFromUrl"),
    attachFiles: noted("attachFiles"),
    attachUrls: noted("attachUrls"),
    onFiles: noted("onFiles"),
    onText: noted("onText"),
  });
  const dataTransfer = { files, getData: (type: string) => (type === "text/plain" ? text : "") };
  controller.root.dispatchEvent(
    Object.assign(new MouseEvent("drop", { clientX: 440, clientY: 380 }), { dataTransfer }),
  );
  return calls;
}

test.each([
  ["card", [file], TWO, [["attachFiles", "card", [file]]]],
  ["card", [], TWO, [["attachUrls", "card", TWO.split("\r\n")]]],
  ["card", [], "See https://a.example/", [["onText", "See https://a.example/", { x: 1, y: 2 }]]],
  ["card", [], "", []],
  ["blank", [file], "", [["newCardFromFiles", [file]]]],
  ["blank", [], TWO, [["newCardFromUrl", "https://a.example/"]]],
  [undefined, [file], "", [["onFiles", [file], { x: 1, y: 2 }]]],
])("a drop on %s of %j and %j", (targetId, files, text, expected) => {
  expect(dropOn(targetId, files, text)).toEqual(expected);
});
