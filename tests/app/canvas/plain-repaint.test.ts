import { resolve } from "node:path";
import { expect, test } from "vitest";
import type { App } from "../../support/app";
import { loadIntoPage } from "../../support/page-bundle";
import { shareApp } from "../../support/use-app";

/**
 * The bound of the pan tests, but for pixels that differ by more than one level: a soft shadow left out where it shows
 * changes thousands of pixels, each by less than the pan tests would see. A blur worked out over another area, or a
 * path filled within a clip, may round the coverage of a few pixels the other way.
 */
const PIXELS_ROUNDED_AWAY = 64;

let app: App;

shareApp((launched) => {
  app = launched;
  return loadIntoPage(app, resolve(import.meta.dirname, "plain-repaint-in-page.ts"));
});

// From every card far to the faces of a few, over covers, progress, done marks, manual and overlapping cards.
test.each([
  [1.5, "paper", 1],
  [6, "night", 1],
  [24, "paper", 2],
  [80, "night", 1],
  [80, "paper", 2],
  [240, "paper", 1],
  [240, "night", 2],
  [700, "night", 1],
] as const)("at zoom %s in %s at %s× the pixels, a frame is the plain whole repaint", async (zoom, theme, dpr) => {
  const changed = await app.evaluate((...args) => comparePlainRepaint(...args), zoom, theme, dpr);
  expect(changed).toBeLessThanOrEqual(PIXELS_ROUNDED_AWAY * dpr);
});

// A theme that changes in the frame where the hover moves repaints the whole canvas in the new colours.
test("a hover that reaches a card as the theme changes shows the plain whole repaint", async () => {
  const changed = await app.evaluate((zoom) => compareHoverAsThemeChanges(zoom), 24);
  expect(changed).toBeLessThanOrEqual(PIXELS_ROUNDED_AWAY);
});
