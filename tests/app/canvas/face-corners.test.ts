import { join } from "node:path";
import { expect, test } from "vitest";
import { taskAt } from "../../../web/store/testing/store-fixture";
import { paperPalette } from "../../../web/ui/theme/paper";
import type { App } from "../../support/app";
import { storedCanvas } from "../../support/stored-canvas";
import { launchApp } from "../../support/use-app";

/** The colours on the screen at these points of the main window, as `#rrggbb`. */
async function coloursAt(app: App, points: { x: number; y: number }[]): Promise<string[]> {
  const shot = join(app.home, "shot.png");
  await app.screenshot(shot);
  const format = points.map(({ x, y }) => `%[hex:p{${Math.round(x)},${Math.round(y)}}] `).join("");
  const hex = await app.desktop.run("convert", shot, "+repage", "-format", format, "info:");
  return hex
    .trim()
    .split(/\s+/)
    .map((colour) => `#${colour.slice(0, 6).toLowerCase()}`);
}

// The face of a done card is filled to the top, so its fill reaches every corner that its clip lets it reach.
test("a face's progress fill keeps within the card's rounded corners", async () => {
  const card = taskAt("done", 0, 0, { title: "Paint the fence", rect: { x: 0, y: 0, w: 4, h: 3 }, progress: 1 });
  const app = await launchApp({ files: storedCanvas("Yard", { cards: [card], camera: { x: 2, y: 1.5, zoom: 110 } }) });
  const face = await app.find(".near-card.is-done");
  const { x, y, width, height } = face;
  // The radius is at its largest at this size, so 3 pixels in from the corner lie well outside the rounded body.
  const [inside, ...corners] = await coloursAt(app, [
    { x: x + width / 2, y: y + height - 6 },
    { x: x + 3, y: y + 3 },
    { x: x + width - 4, y: y + 3 },
    { x: x + 3, y: y + height - 4 },
    { x: x + width - 4, y: y + height - 4 },
  ]);
  expect(inside).toBe(paperPalette.progressDone);
  expect(corners).not.toContain(paperPalette.progressDone);
});
