import { expect, test } from "vitest";
import { scaleStep } from "./scale-key";

test.each([
  [1.5, "2000 hours"],
  [40, "2 hours"],
  [80, "1 hour"],
  [81, "30 min"],
  [600, "1 min"],
  [1200, "15 sec"],
])("at zoom %d the square stands for %s", (zoom, label) => expect(scaleStep(zoom).label).toBe(label));
