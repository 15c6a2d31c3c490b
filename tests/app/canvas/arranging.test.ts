import { expect, test } from "vitest";
import type { Camera } from "../../../web/model/camera";
import type { ProgressEvent } from "../../../web/model/progress-event";
import type { Group } from "../../../web/model/scene";
import { taskAt } from "../../../web/store/testing/store-fixture";
import { savedRecords, worldToWindow } from "../../support/canvas-view";
import { storedCanvas } from "../../support/stored-canvas";
import { until } from "../../support/until";
import { launchApp } from "../../support/use-app";

test("cards are dragged into a group, which is named, moved, parted and deleted; undo brings all of it back", async () => {
  const camera = { x: 0, y: 0, zoom: 100 };
  const cards = [taskAt("a", -3, 0), taskAt("b", 0, 0), taskAt("c", 3, 0)];
  const app = await launchApp({ files: storedCanvas("Plans", { cards, camera }) });
  const at = await worldToWindow(app, camera);
  const places = () => app.savedCards().map(({ id, rect }) => `${id} ${rect.x.toFixed(1)} ${rect.y.toFixed(1)}`);
  const groups = () =>
    savedRecords<Group>(app, "Plans", "groups").map(({ title, cardIds }) => `${title}:${cardIds.toSorted()}`);

  await app.drag(at(0.5, 0.5), at(-1.3, 0.5));
  await expect.poll(places).toEqual(["a -3.0 0.0", "b -1.8 0.0", "c 3.0 0.0"]);
  await expect.poll(groups).toEqual([":a,b"]);

  const caption = at(-2.8, -0.55);
  await app.doubleClick(caption);
  await app.find(".group-rename");
  await app.type("Trip\n");
  await expect.poll(groups).toEqual(["Trip:a,b"]);

  await app.drag(caption, { x: caption.x, y: caption.y + 100 });
  await expect.poll(places).toEqual(["a -3.0 1.0", "b -1.8 1.0", "c 3.0 0.0"]);
  await app.drag(at(-1.3, 1.5), at(2.3, 0.5));
  await expect.poll(groups).toHaveLength(1);
  await expect.poll(groups).toEqual(["Trip:b,c"]);
  await app.press("ctrl+z");
  await expect.poll(groups).toEqual(["Trip:a,b"]);

  await app.drag(at(-4, 2.5), at(-1, 1.5), { holding: "ctrl" });
  await app.press("Delete");
  await app.click({ selector: ".confirm button", text: "Delete" });
  await expect.poll(places).toEqual(["c 3.0 0.0"]);
  await expect.poll(groups).toEqual([]);
  await app.press("ctrl+z");
  await expect.poll(places).toEqual(["a -3.0 1.0", "b -1.8 1.0", "c 3.0 0.0"]);
  await expect.poll(groups).toEqual(["Trip:a,b"]);
  expect(app.consoleProblems()).toEqual([]);
});

test("the slider and ticked units log progress", async () => {
  const camera = { x: 0.5, y: 0.5, zoom: 450 };
  const app = await launchApp({ files: storedCanvas("Plans", { cards: [taskAt("a", 0, 0)], camera }) });
  const at = await worldToWindow(app, camera);
  const choose = async (text: string) => {
    await app.click(at(0.5, 0.3), { button: "right" });
    await app.click({ selector: ".menu-item", text });
  };
  const logged = () => savedRecords<ProgressEvent>(app, "Plans", "log").at(-1)?.fill;

  await choose("Add progress slider");
  const { x, y, width, height } = await app.find(".tracker-position");
  await app.drag({ x: x + 8, y: y + height / 2 }, { x: x + width / 2, y: y + height / 2 });
  await expect.poll(logged).toBeCloseTo(0.5, 1);
  await until("the slider to let go of the keys", () => app.evaluate(() => document.activeElement === document.body));
  await app.press("ctrl+z");
  await expect.poll(logged).toBe(0);

  await choose("Add units");
  await app.find(".near-editor-text");
  await app.type("Read 15m\nWrite 45m");
  await until("the typing", () =>
    app.evaluate(() => document.querySelector<HTMLTextAreaElement>(".near-editor-text")?.value.endsWith("45m")),
  );
  await app.click({ selector: ".near-editor .key", text: "Apply" });
  await app.click({ selector: ".tracker-unit", text: "Write" });
  await expect.poll(logged).toBe(0.75);
  await expect.poll(() => app.savedCards()[0]?.units?.map(({ done }) => done)).toEqual([false, true]);
});

test("the wheel and the keys move the view, which is kept", async () => {
  const camera = { x: 0, y: 0, zoom: 100 };
  const cards = [taskAt("a", -0.5, -0.5), taskAt("b", 19.5, -0.5)];
  const app = await launchApp({ files: storedCanvas("Plans", { cards, camera }) });
  const at = await worldToWindow(app, camera);
  const view = (): Camera => JSON.parse(app.savedText("canvases/Plans/.brindle/canvas.json") ?? "").camera;

  await app.press("plus");
  await expect.poll(() => view().zoom).toBeCloseTo(140);
  await app.wheel(at(0, 0), 2);
  await expect.poll(() => view().zoom).toBeLessThan(130);
  await app.click(at(0, 0));
  await app.press("f");
  await expect.poll(() => view().x).toBeCloseTo(10);
  await app.press("space");
  await expect.poll(() => view().x).toBeCloseTo(0);
});
