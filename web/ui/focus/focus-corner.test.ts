// @vitest-environment jsdom

import { afterEach, expect, test, vi } from "vitest";
import { taskAt } from "../../store/testing/store-fixture";
import { testCanvas } from "../canvas/controller/testing/test-canvas";
import { find, pressKey, texts } from "../kit/testing/page-queries";
import { FocusCorner } from "./focus-corner";

afterEach(() => vi.useRealTimers());

/** Until the workspace has opened, the corner works on the open canvas's own list. */
function cornerWithoutWorkspace() {
  const canvas = testCanvas(["Latin", "Greek", "Hebrew"].map((title, n) => taskAt(title, n * 10, 0)));
  canvas.setNowIds(["Latin", "Greek"]);
  const corner = new FocusCorner(canvas.canvasElement.parentElement as HTMLElement, canvas, () => [], {
    openMenu: () => {},
    coverBytes: async () => undefined,
    openSettings: () => {},
    across: () => undefined,
  });
  corner.show();
  return { canvas, corner };
}

const row = (title: string) => find(".now-row", title);
const redrawn = () => vi.advanceTimersByTimeAsync(0);

test("without a workspace, the rows choose, sort and replace on the open canvas", async () => {
  const { canvas, corner } = cornerWithoutWorkspace();
  pressKey(row("Greek"), "Enter");
  expect(canvas.selectedId).toBe("Greek");

  row("Latin").dispatchEvent(new KeyboardEvent("keydown", { key: "ArrowDown", altKey: true, bubbles: true }));
  expect(canvas.nowIds).toEqual(["Greek", "Latin"]);
  await redrawn();
  expect(texts(".now-row-title")).toEqual(["Greek", "Latin"]);

  canvas.setNowLimit(() => 2);
  canvas.setNow(["Hebrew"], true);
  await redrawn();
  expect(corner.isOpen).toBe(true);
  pressKey(row("Latin"), "Enter");
  expect(canvas.nowIds).toEqual(["Greek", "Hebrew"]);
});
