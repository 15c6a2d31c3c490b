import { expect, test } from "vitest";
import { taskAt } from "../../web/store/testing/store-fixture";
import { worldToWindow } from "../support/canvas-view";
import { storedCanvas } from "../support/stored-canvas";
import { launchApp } from "../support/use-app";

/** Runs in the page: the parts of the face's top row that a key in the window's corners covers. */
function covered(): string[] {
  const keys = [...document.querySelectorAll(".pop-out-tools .key")].map((key) => key.getBoundingClientRect());
  return [...document.querySelectorAll(".near-kind > :not([hidden])")]
    .filter((part) => {
      const box = part.getBoundingClientRect();
      return keys.some(
        (key) => key.left < box.right && box.left < key.right && key.top < box.bottom && box.top < key.bottom,
      );
    })
    .map((part) => part.className);
}

test("the keys in a card window's corners leave its kind and time uncovered", async () => {
  const camera = { x: 1, y: 0.75, zoom: 100 };
  const card = taskAt("plan", 0, 0, { title: "Plan the garden beds", rect: { x: 0, y: 0, w: 2, h: 1.5 }, hours: 3 });
  const app = await launchApp({ files: storedCanvas("Garden", { cards: [card], camera }) });
  const at = await worldToWindow(app, camera);
  await app.click(at(1, 0.75), { button: "right" });
  await app.click({ selector: ".menu-item", text: "Pop out" });
  const window = await app.window("card-Garden-plan");
  await window.find(".near-hours", "3h");
  await window.move(".near-card");
  await expect.poll(() => window.evaluate(covered)).toEqual([]);
});
