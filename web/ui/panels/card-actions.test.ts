import { expect, test } from "vitest";
import { clearOfCaptions } from "./card-actions";

const toolbar = { x: 110, y: 152, w: 60, h: 28 };
const corner = { x: 16, y: 16, w: 260, h: 48 };

test.each([
  ["with no caption in the way it stays above the card", [{ x: 300, y: 150, w: 100, h: 40 }], 152],
  ["a caption in the way puts it above the caption", [{ x: 90, y: 140, w: 200, h: 40 }], 106],
  ["where that is under the corner's keys it stays", [{ x: 90, y: 90, w: 200, h: 90 }], 152],
  [
    "where that leaves the stage it stays",
    [
      { x: 290, y: 20, w: 200, h: 150 },
      { ...toolbar, x: 400 },
    ],
    152,
  ],
])("%s", (_name, captions, y) => {
  expect(clearOfCaptions(toolbar, captions, () => [corner])).toMatchObject({ y });
});
