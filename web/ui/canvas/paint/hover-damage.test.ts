import { expect, test } from "vitest";
import { buildScene } from "../../../model/scene";
import { taskAt } from "../../../store/testing/store-fixture";
import { HoverDamage } from "./hover-damage";
import { restingState } from "./testing/render-states";

const scene = buildScene([taskAt("a", 0, 0), taskAt("b", 3, 0)], []);
const resting = restingState(scene);
const onA = restingState(scene, { hoverId: "a" });

test("a hover that moves to a card paints only around that card", () => {
  const damage = new HoverDamage();
  damage.remember(resting, 1);
  const parts = damage.step(onA, 1, []);
  expect(parts).toHaveLength(1);
  // In the 1000 × 600 view card a lies from 500 to 510 pixels across, and b from 530: b is left alone.
  expect(parts?.[0]?.x).toBeLessThan(500);
  expect((parts?.[0]?.x ?? 0) + (parts?.[0]?.w ?? 0)).toBeLessThan(530);
});
