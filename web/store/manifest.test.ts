import { expect, test } from "vitest";
import { manifestRefusal } from "./manifest";

const CANT_READ = "This folder's brindle.json can't be read. Choose another folder.";

test.each([
  ['{"formatVersion": 2, "createdAt": "2030-01-01T00:00:00.000Z"}', undefined],
  ['{"formatVersion": 1, "createdAt": "2030-01-01T00:00:00.000Z", "settings": 7}', undefined],
  ['{"formatVersion": 3, "createdAt": "2030-01-01T00:00:00.000Z"}', "This folder needs a newer version of Brindle."],
  ['{"formatVersion": 2, "createdAt": "2030-01-0', CANT_READ],
  ['{"name": "another program\'s file"}', CANT_READ],
  ["", CANT_READ],
])("a chosen folder's manifest %s is refused with %s", (text, refusal) => {
  expect(manifestRefusal(text)).toBe(refusal);
});
