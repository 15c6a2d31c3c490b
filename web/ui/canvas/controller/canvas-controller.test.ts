// @vitest-environment jsdom

import { describe, expect, test, vi } from "vitest";
import { putArrow } from "../../../model/ink";
import type { Group } from "../../../model/scene";
import { taskAt } from "../../../store/testing/store-fixture";
import type { CanvasController } from "./canvas-controller";
import { testCanvas } from "./testing/test-canvas";

const titled = (title: string, ...cardIds: string[]): Group => ({ id: title.toLowerCase(), title, cardIds });
const groupsOf = ({ scene }: CanvasController) => [...scene.groups.values()];
const pair = () => testCanvas([taskAt("a", 0, 0), taskAt("b", 1.2, 0), taskAt("c", 6, 0)], [titled("Trip", "a", "b")]);

function heard<Args extends unknown[]>(hook: (listener: (...args: Args) => void) => unknown): Args[] {
  const calls: Args[] = [];
  hook((...args) => calls.push(args));
  return calls;
}

describe("animated changes", () => {
  test("the final card is stored, announced and grouped before any frame; only its drawing takes time", async () => {
    const controller = pair();
    const changes = heard(controller.onCardChange);
    const rect = { x: 2.4, y: 0, w: 2, h: 1 };
    controller.animateCardTo(taskAt("c", 0, 0, { rect, hours: 2 }), 450);
    await Promise.resolve();
    expect(changes).toMatchObject([[{ rect, hours: 2 }]]);
    expect(groupsOf(controller)).toEqual([titled("Trip", "a", "b", "c")]);

    const drawnX = () => controller.visible.find(({ id }) => id === "c")?.rect.x;
    vi.advanceTimersByTime(225);
    expect(drawnX()).toBeGreaterThan(3);
    expect(drawnX()).toBeLessThan(5.5);
    vi.advanceTimersByTime(300);
    expect(drawnX()).toBe(2.4);
    expect(changes).toHaveLength(1);
    expect(vi.getTimerCount(), "at rest no frame is asked for").toBe(0);
  });

  test("a card that is moved on its way stays where it was put", () => {
    const controller = pair();
    controller.animateCardTo(taskAt("c", 3, 3), 450);
    vi.advanceTimersByTime(100);
    controller.setCardPosition("c", -5, -5);
    vi.advanceTimersByTime(1000);
    expect(controller.cardAtScreen({ x: 220, y: 120 })?.id).toBe("c");
  });
});

describe("groups", () => {
  test("a drag is one step, and its group keeps one id from the first move to the drop", () => {
    const controller = testCanvas([taskAt("a", 0, 0), taskAt("b", 5, 0)]);
    const reports = heard(controller.onGroupsChange);
    controller.beginMove(["b"]);
    controller.setCardPosition("b", 1.3, 0);
    const [formed] = groupsOf(controller);
    controller.setCardPosition("b", 4, 0);
    controller.setCardPosition("b", 1.1, 0);
    expect(reports).toEqual([]);
    controller.endGesture();
    expect(reports).toEqual([[[formed], []]]);
    expect(controller.undoLabel).toBe("moving “b”");
    controller.undo();
    expect([controller.canUndo, groupsOf(controller)]).toEqual([false, []]);
  });

  test("a card dragged through a titled group leaves no trace in it", () => {
    const controller = pair();
    const reports = heard(controller.onGroupsChange);
    controller.beginMove(["c"]);
    for (const x of [2.3, 0.5, -6]) controller.setCardPosition("c", x, 0);
    controller.endGesture();
    expect([reports, groupsOf(controller)]).toEqual([[], [titled("Trip", "a", "b")]]);
  });

  test("archiving a whole group tells its title with every card, and undo brings the title back", () => {
    const controller = pair();
    const [removals, restores] = [heard(controller.onCardRemove), heard(controller.onCardRestore)];
    controller.archiveCards(["a", "b", "c"]);
    const inTrip = { to: "archive", group: "Trip" };
    expect(removals.map(([, removal]) => removal)).toEqual([inTrip, inTrip, { to: "archive" }]);
    controller.undo();
    expect(restores.map(([, from]) => from)).toEqual(["archive", "archive", "archive"]);
    expect(groupsOf(controller)).toEqual([titled("Trip", "a", "b")]);
  });

  test("a plan's cards and its group's title are one step", () => {
    const controller = testCanvas();
    controller.addCards([taskAt("a", 0, 0), taskAt("b", 1.2, 0)]);
    controller.titleAddedGroup("a", "Week");
    controller.undo();
    expect([controller.canUndo, controller.scene.cards.size]).toEqual([false, 0]);
    controller.redo();
    expect(groupsOf(controller)).toMatchObject([{ title: "Week" }]);
  });

  test("an edit made while the canvas loads makes no group in the place of a stored one", () => {
    const controller = testCanvas();
    const reports = heard(controller.onGroupsChange);
    controller.insertCards([taskAt("a", 0, 0), taskAt("b", 1.2, 0)]);
    controller.setCardPosition("a", 0.1, 0);
    controller.setGroups([titled("Trip", "a", "b")]);
    controller.regroup();
    expect([reports.flat(2), groupsOf(controller)]).toEqual([[], [titled("Trip", "a", "b")]]);
  });
});

describe("progress and Focus", () => {
  test("a finished card leaves Focus; undoing is logged after the progress that it takes back", () => {
    const controller = pair();
    const log = heard(controller.onProgress);
    controller.setNow(["a"], true);
    controller.setDone("a", true);
    expect(controller.nowIds).toEqual([]);
    vi.advanceTimersByTime(5000);
    controller.undo();
    expect(log.map(([{ fill }]) => fill)).toEqual([1, 0]);
    expect(log[1]?.[0].at).toBe(new Date().toISOString());
  });

  test.each<[string, (controller: CanvasController) => void]>([
    ["marked done", (controller) => controller.setDone("a", true)],
    [
      "played to its end",
      (controller) => {
        for (const share of [0.5, 1]) controller.setPlaybackPosition("a", share);
        controller.endPlayback("a");
      },
    ],
  ])("a card %s that left Focus is back in it after undo, and out of it again after redo", (_name, finish) => {
    const controller = pair();
    const state = () => [controller.scene.cards.get("a")?.progress, controller.nowIds];
    controller.setNow(["a", "b"], true);
    finish(controller);
    expect(state()).toEqual([1, ["b"]]);
    controller.undo();
    expect(state()).toEqual([0, ["a", "b"]]);
    controller.undo();
    controller.redo();
    controller.redo();
    expect(state()).toEqual([1, ["b"]]);
  });

  test("a full Focus list asks and records nothing", () => {
    const controller = pair();
    const asked = heard(controller.onNowFull);
    controller.setNowLimit(() => 1);
    controller.setNow(["a", "b", "gone"], true);
    expect([asked, controller.nowIds, controller.canUndo]).toEqual([[[["a", "b"], 1]], [], false]);
  });

  test("a stretch of playback is one step, which the reader may undo; a step that changed Focus it may not", () => {
    const controller = pair();
    controller.setNow(["a"], true);
    for (const share of [0.1, 0.2, 0.4]) controller.setPlaybackPosition("a", share);
    controller.endPlayback("a");
    expect([controller.undoWithin("b"), controller.undoWithin("a"), controller.undoWithin("a")]).toEqual([
      false,
      true,
      false,
    ]);
    expect(controller.scene.cards.get("a")?.progress).toBe(0);
  });
});

describe("what cannot come back is purged", () => {
  test("a card whose undone addition is overwritten, with its arrows", () => {
    const controller = pair();
    const purged = heard(controller.onCardPurge);
    controller.addCard(taskAt("d", 9, 9));
    const [from, to] = [
      { kind: "card", cardId: "a" },
      { kind: "card", cardId: "d" },
    ] as const;
    controller.replaceInk(putArrow(controller.ink, { id: "arrow", from, to, widthWorld: 0.1, colour: "clay" }));
    controller.undo();
    expect([purged, controller.ink.arrows.length]).toEqual([[], 1]);
    controller.setHours("c", 2);
    expect([purged, controller.ink.arrows]).toEqual([[["d"]], []]);
  });

  test("a new note left blank, at once and without a step; an older one only by a step", () => {
    const controller = pair();
    const purged = heard(controller.onAttachmentPurge);
    controller.finishNote("a", controller.addNote("a") ?? "", " ");
    expect([controller.canUndo, controller.scene.cards.get("a")?.attachments, purged.length]).toEqual([
      false,
      undefined,
      1,
    ]);

    const noteId = controller.addNote("a") ?? "";
    controller.setHours("b", 2);
    controller.finishNote("a", noteId, "");
    expect([controller.undoLabel, purged.length]).toEqual(["removing a note from “a”", 1]);
  });
});

describe("the view", () => {
  test("a held card wins the hit test until it has come down; a card off screen has no level", () => {
    const controller = testCanvas([taskAt("under", 0, 0), taskAt("over", 0, 0), taskAt("away", 50, 0)]);
    const hitAfter = (ms: number) => vi.advanceTimersByTime(ms) && controller.cardAtScreen({ x: 420, y: 320 })?.id;
    controller.select("under");
    expect(hitAfter(200)).toBe("under");
    controller.select(null);
    expect([hitAfter(50), hitAfter(200)]).toEqual(["under", "over"]);
    expect([controller.detailLevelOf("over"), controller.detailLevelOf("away")]).toEqual(["far", undefined]);
    controller.setCamera({ x: 50, y: 0, zoom: 40 });
    vi.advanceTimersToNextFrame();
    expect([controller.detailLevelOf("over"), controller.detailLevelOf("away")]).toEqual([undefined, "far"]);
  });

  test("the current card is the last one left of the selection", () => {
    const controller = pair();
    controller.setSelection(["a", "b", "c", "gone"], "b");
    controller.toggleSelect("b");
    expect(controller.selectedId).toBe("c");
    controller.removeCard("c");
    expect([controller.selectedId, [...controller.selectedIds]]).toEqual(["a", ["a"]]);
  });

  test("undo flies to a card that is out of view, and closing reports where the flight ends without a frame", () => {
    const controller = testCanvas([taskAt("away", 50, 0)]);
    const cameras = heard(controller.onCameraChange);
    controller.removeCard("away");
    controller.undo();
    controller.finishPending();
    expect(cameras).toMatchObject([[{ x: 50.5, y: 0.5 }]]);
  });

  test("undo and redo show what the step puts back, never where the cards were before it", () => {
    const controller = testCanvas([taskAt("a", 0, 0)]);
    const landed = () => controller.finishPending() ?? controller.camera;
    const fitting = (x: number) => ({ x: x + 0.5, y: 0.5, zoom: controller.zoomToFit({ x, y: 0, w: 1, h: 1 }, 0.3) });
    controller.setCardPosition("a", 500, 0);
    controller.setCamera({ x: 500, y: 0, zoom: 40 });
    controller.undo();
    expect(landed(), "the far move undone").toEqual(fitting(0));
    controller.setCamera({ x: 500, y: 0, zoom: 40 });
    controller.redo();
    expect(landed(), "and redone where it is in view").toEqual({ x: 500, y: 0, zoom: 40 });
    controller.addCard(taskAt("b", 900, 0));
    controller.undo();
    expect(landed(), "an addition undone").toEqual({ x: 500, y: 0, zoom: 40 });
    controller.redo();
    expect(landed(), "and redone").toEqual(fitting(900));
  });
});
