import { expect, test } from "vitest";
import type { Card } from "../../../model/card";
import { buildScene, type Scene, sceneUpsert } from "../../../model/scene";
import { taskAt } from "../../../store/testing/store-fixture";
import { ChangeLog } from "../controller/change-log";
import { GroupShapes } from "./group-shapes";

const view = { x: -100, y: -100, w: 200, h: 200 };

/** A scene that changes as the board changes it: in place, with each change logged. */
function board(cards: Card[], groups: { id: string; cardIds: string[] }[]) {
  const scene: Scene = buildScene(
    cards,
    groups.map((group) => ({ ...group, title: group.id })),
  );
  const log = new ChangeLog();
  const state = { sceneRevision: 0, cardsChangedSince: (revision: number) => log.since(revision) };
  return {
    scene,
    state,
    put(card: Card) {
      sceneUpsert(scene, card);
      log.note(card.id, ++state.sceneRevision);
    },
  };
}

const boundsOf = (shapes: GroupShapes, { scene, state }: ReturnType<typeof board>) =>
  shapes.overlapping(scene, state, view).map(({ group, cardBounds }) => `${group.id} ${cardBounds.x},${cardBounds.w}`);

test("only the groups of the changed cards are shaped again, and a card that arrives late joins its group", () => {
  const canvas = board(
    [taskAt("a", 0, 0), taskAt("b", 1, 0), taskAt("c", 10, 0), taskAt("d", 11, 0)],
    [
      { id: "left", cardIds: ["a", "b"] },
      { id: "right", cardIds: ["c", "d", "e"] },
    ],
  );
  const shapes = new GroupShapes();
  expect(boundsOf(shapes, canvas)).toEqual(["left 0,2", "right 10,2"]);
  const [, right] = shapes.overlapping(canvas.scene, canvas.state, view);

  canvas.put(taskAt("a", -2, 0));
  canvas.put(taskAt("e", 12, 0));
  expect(boundsOf(shapes, canvas)).toEqual(["left -2,4", "right 10,3"]);
  canvas.put(taskAt("b", 3, 0));
  expect(boundsOf(shapes, canvas)).toEqual(["left -2,6", "right 10,3"]);
  expect(shapes.overlapping(canvas.scene, canvas.state, view)[1]).not.toBe(right);
  canvas.put(taskAt("a", -3, 0));
  const kept = shapes.overlapping(canvas.scene, canvas.state, view)[1];
  canvas.put(taskAt("a", -4, 0));
  expect(shapes.overlapping(canvas.scene, canvas.state, view)[1]).toBe(kept);
});

test("the change log answers what changed after a revision, as far back as it reaches", () => {
  const log = new ChangeLog();
  for (const [revision, id] of ["a", "b", "c"].entries()) log.note(id, revision + 1);
  expect([0, 1, 3].map((after) => log.since(after)?.join(" "))).toEqual(["a b c", "b c", ""]);
  for (let revision = 4; revision < 10_000; revision++) log.note("d", revision);
  expect(log.since(0)).toBeUndefined();
  expect(log.since(9_997)).toEqual(["d", "d"]);
  log.restart(20_000);
  expect([log.since(19_999), log.since(20_000)]).toEqual([undefined, []]);
});
