import { expect, test } from "vitest";
import type { Group } from "../../../web/model/scene";
import { taskAt } from "../../../web/store/testing/store-fixture";
import type { App } from "../../support/app";
import { savedRecords, worldToWindow } from "../../support/canvas-view";
import { storedCanvas } from "../../support/stored-canvas";
import { launchApp } from "../../support/use-app";

const camera = { x: 0, y: 0, zoom: 100 };
const label = { id: "label", text: "Soon", x: 0, y: -2, sizeWorld: 0.5, colour: "clay" };

/** What undo and redo must bring back, as it is on disk. */
function records(app: App) {
  const cards = app.savedCards("Plans").map(({ id, progress, rect }) => ({ id, progress, rect }));
  const groups = savedRecords<Group>(app, "Plans", "groups").map(({ title, cardIds }) => [title, cardIds.toSorted()]);
  const focus = app.savedText("canvases/Plans/.brindle/now.json") ?? "";
  return {
    cards,
    groups,
    focus: JSON.parse(focus || "{}").cardIds ?? [],
    ink: app.savedText("canvases/Plans/.brindle/ink.json"),
  };
}

test("a card finished in its window leaves Focus; undoing and redoing every step brings each state back whole", async () => {
  const cards = [taskAt("a", 0, 0), taskAt("b", 1.2, 0)];
  const app = await launchApp({
    files: storedCanvas("Plans", {
      cards,
      camera,
      files: { ".brindle/ink.json": JSON.stringify({ labels: [label], arrows: [] }) },
    }),
  });
  const at = await worldToWindow(app, camera);
  await expect.poll(() => records(app).groups).toEqual([["", ["a", "b"]]]);
  const start = records(app);
  await app.click(at(0.5, 0.5));
  await app.click('.card-actions [aria-label="Add to Focus"]');
  await expect.poll(() => records(app).focus).toEqual(["a"]);
  const inFocus = records(app);
  await app.click(at(0.5, 0.5), { button: "right" });
  await app.click({ selector: ".menu-item", text: "Pop out" });
  const card = await app.window("card-Plans-a");
  await card.click('[aria-label="More"]');
  await card.click({ selector: ".menu-item", text: "Mark as done" });
  await expect.poll(() => app.windowLabels()).toEqual(["main"]);
  await expect.poll(() => records(app)).toMatchObject({ focus: [], cards: [{ id: "a", progress: 1 }, { id: "b" }] });
  const finished = records(app);

  await app.focus();
  await app.press(...Array(12).fill("ctrl+z"));
  await expect.poll(() => records(app)).toEqual(start);
  await app.press(...Array(12).fill("ctrl+shift+z"));
  await expect.poll(() => records(app)).toEqual(finished);
  await app.press("ctrl+z");
  await expect.poll(() => records(app)).toEqual(inFocus);
  expect(app.consoleProblems()).toEqual([]);
});

test("undoing a move shows the card where it is put back, not the stretch between there and where it went", async () => {
  const app = await launchApp({ files: storedCanvas("Plans", { cards: [taskAt("a", 0, 0)], camera }) });
  const at = await worldToWindow(app, camera);
  const saved = () => JSON.parse(app.savedText("canvases/Plans/.brindle/canvas.json") ?? "{}").camera;
  await app.drag(at(0.5, 0.5), at(3.5, 0.5));
  await expect.poll(() => app.savedCards()[0]?.rect.x).toBe(3);
  for (const _ of [1, 2]) await app.drag(at(5, 3), at(-1, 3));
  await expect.poll(saved).toMatchObject({ x: 12, y: 0 });
  await app.press("ctrl+z");
  await expect.poll(saved).toMatchObject({ x: 0.5, y: 0.5 });
  expect(saved().zoom).toBeGreaterThan(camera.zoom);
});
