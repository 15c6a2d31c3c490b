// @vitest-environment jsdom

import { expect, test } from "vitest";
import { clusterCards } from "../../../model/grouping";
import { putLabel } from "../../../model/ink";
import type { Group } from "../../../model/scene";
import { sceneCards } from "../../../model/scene";
import { taskAt } from "../../../store/testing/store-fixture";
import type { CanvasController } from "./canvas-controller";
import { testCanvas } from "./testing/test-canvas";

const CARDS = 40;
const EDITS = 120;
const FIELD = 14;

function randomNumbers(seed: number): (below: number) => number {
  let state = seed;
  return (below) => {
    state = (state * 48271) % 2147483647;
    return (state / 2147483647) * below;
  };
}

const byId = <T extends { id: string }>(items: Iterable<T>) => [...items].sort((a, b) => a.id.localeCompare(b.id));
const members = (groups: Iterable<Group>) => [...groups].map(({ cardIds }) => cardIds.toSorted().join()).sort();

function snapshot({ scene }: CanvasController) {
  const groups = byId(scene.groups.values()).map((group) => ({ ...group, cardIds: group.cardIds.toSorted() }));
  return { cards: byId(scene.cards.values()), groups, now: [...scene.now], ink: scene.ink };
}

/** What a store that listens to the hooks would hold. */
function mirrorOf(controller: CanvasController) {
  const cards = new Map(controller.scene.cards);
  const groups = new Map(controller.scene.groups);
  controller.onCardChange((card) => cards.set(card.id, card));
  controller.onCardRemove(({ id }) => cards.delete(id));
  controller.onGroupsChange((changed, removed) => {
    for (const group of changed) groups.set(group.id, group);
    for (const id of removed) groups.delete(id);
  });
  return { cards, groups };
}

function randomEdit(controller: CanvasController, random: (below: number) => number, serial: number): void {
  const pick = <T>(items: T[]) => items[Math.floor(random(items.length))];
  const id = pick(controller.scene.order) ?? "";
  const group = pick([...controller.scene.groups.values()]);
  const drag = (ids: string[]) => {
    const cards = ids.flatMap((cardId) => controller.scene.cards.get(cardId) ?? []);
    controller.beginMove(ids);
    for (let move = 0; move < 3; move++) {
      const [dx, dy] = [random(8) - 4, random(8) - 4];
      controller.setCardPositions(cards.map((card) => ({ id: card.id, x: card.rect.x + dx, y: card.rect.y + dy })));
    }
  };
  const label = { id: `label${serial}`, text: "Hi", x: 0, y: 0, sizeWorld: 1, colour: "clay" } as const;
  pick([
    () => drag([id]),
    () => drag([id]),
    () => drag(group?.cardIds ?? []),
    () => controller.addCard(taskAt(`new${serial}`, random(FIELD), random(FIELD))),
    () => controller.addCard(taskAt(`new${serial}`, random(FIELD), random(FIELD))),
    () => controller.removeCards(group?.cardIds.slice(0, 2) ?? []),
    () => controller.archiveCards([id]),
    () => controller.setHours(id, 0.2 + random(9)),
    () => controller.setProgress(id, random(0.9)),
    () => controller.setDone(id, random(2) < 1),
    () =>
      controller.setUnits(id, [
        { title: "One", hours: 1 },
        { title: "Two", hours: 2 },
      ]),
    () => controller.setNow([id], random(3) < 2),
    () => controller.renameGroup(group?.id ?? "", `Group ${serial}`),
    () => controller.renameGroup(group?.id ?? "", `Group ${serial}`),
    () => controller.addNote(id),
    () => controller.setInk(putLabel(controller.ink, label), "writing a label"),
    () => controller.undo(),
  ])?.();
  controller.endGesture();
}

test.each([1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12])(
  "random edits are undone to their start and redone (seed %i)",
  (seed) => {
    const random = randomNumbers(seed * 7919);
    const controller = testCanvas(
      Array.from({ length: CARDS }, (_, n) => taskAt(`c${n}`, random(FIELD), random(FIELD))),
    );
    const mirror = mirrorOf(controller);
    const expectConsistent = () => {
      const { scene } = controller;
      expect(members(scene.groups.values())).toEqual(
        members(clusterCards(sceneCards(scene), { live: [], dormant: [] }).live),
      );
      expect(byId(mirror.cards.values())).toEqual(byId(scene.cards.values()));
      for (const group of scene.groups.values()) expect(mirror.groups.get(group.id)).toEqual(group);
      // What is stored beyond the live groups is dormant, and only titled groups are kept that way.
      for (const group of mirror.groups.values()) expect(scene.groups.has(group.id) || group.title !== "").toBe(true);
    };

    const start = snapshot(controller);
    for (let edit = 0; edit < EDITS; edit++) {
      randomEdit(controller, random, edit);
      expectConsistent();
    }
    while (controller.canRedo) controller.redo();
    const end = snapshot(controller);
    expect(end).not.toEqual(start);

    while (controller.canUndo) controller.undo();
    expectConsistent();
    expect(snapshot(controller)).toEqual(start);
    while (controller.canRedo) controller.redo();
    expectConsistent();
    expect(snapshot(controller)).toEqual(end);
  },
  30_000,
);
