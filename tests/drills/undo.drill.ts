import { expect, onTestFinished, test } from "vitest";
import type { Card } from "../../web/model/card";
import type { Ink } from "../../web/model/ink";
import { CARDS_FOLDER, cardFilePath, GROUPS_FOLDER, INK_FILE, NOW_FILE } from "../../web/store/layout";
import { taskAt } from "../../web/store/testing/store-fixture";
import type { App } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import { launchApp } from "../support/use-app";
import { chance, rounds } from "./support/chance";
import { CAMERA, CANVAS, FULL_FOLDER } from "./support/full-folder";
import { CanvasHands } from "./support/hands";
import { Outline } from "./support/outline";
import { settled } from "./support/settle";

const random = chance("undo and redo");
const RUNS = rounds(1, 12);
const EDITS = rounds(4, 10);

const more = [taskAt("e1", 6, 0), taskAt("e2", 6, 2), taskAt("e3", -4, 0), taskAt("e4", -4, 2)];
const FOLDER = {
  ...FULL_FOLDER,
  ...Object.fromEntries(
    more.map((card) => [`Documents/Brindle/canvases/${CANVAS}/${cardFilePath(card.id)}`, JSON.stringify(card)]),
  ),
};

/** The records that undo and redo must bring back: cards, groups, Focus and ink. */
const isKept = (path: string) =>
  [`${CARDS_FOLDER}/`, `${GROUPS_FOLDER}/`].some((folder) => path.startsWith(folder)) ||
  [INK_FILE, NOW_FILE].includes(path);
/** As values, since the program writes records in its own layout. */
const records = async (app: App) =>
  new Map<string, unknown>(
    [...(await settled(`${app.dataFolder}/canvases/${CANVAS}`, isKept))].map(([path, text]) => [
      path,
      JSON.parse(text),
    ]),
  );
const cardsOf = (saved: Map<string, unknown>) =>
  [...saved].filter(([path]) => path.startsWith(CARDS_FOLDER)).map(([, card]) => card as Card);

/**
 * The open canvas as the program holds it, each section's lines sorted: a card brought back comes to the top of the
 * others, which a fresh load does not keep.
 */
async function inMemory(outline: Outline): Promise<string[]> {
  return (await outline.read()).split("\n## ").map((section) => section.split("\n").toSorted().join("\n"));
}

test("random edits are undone to their start and redone; a fresh load is what was in memory", async () => {
  const app = await launchApp({ files: FOLDER });
  const outline = await Outline.connect(app);
  onTestFinished(() => outline.close());
  await canvasShown(app);

  for (let run = 0; run < RUNS; run++) {
    const start = await records(app);
    const startOutline = await inMemory(outline);
    const { labels = [] } = (start.get(INK_FILE) ?? {}) as Partial<Ink>;
    const hands = await CanvasHands.on(app, cardsOf(start), `${run}: `, CAMERA, labels);
    const edits: string[] = [];
    for (let n = 0; n < EDITS; n++) edits.push(await hands.edit(random));
    console.log(`run ${run}: ${edits.join("; ")}`);
    const edited = await records(app);
    const editedOutline = await inMemory(outline);
    expect(edited, "the edits changed nothing").not.toEqual(start);

    await hands.all("Undo");
    expect(await records(app)).toEqual(start);
    expect(await inMemory(outline)).toEqual(startOutline);
    await hands.all("Redo");
    expect(await records(app)).toEqual(edited);
    expect(await inMemory(outline)).toEqual(editedOutline);

    // Ended without warning, so that the next start finds only what was saved at rest.
    app.process.kill("SIGKILL");
    await app.process.exited;
    await app.start();
    await canvasShown(app);
    expect(await inMemory(outline)).toEqual(editedOutline);
    expect(await records(app)).toEqual(edited);
  }
  expect(app.consoleProblems().filter((line) => /ERROR/.test(line))).toEqual([]);
});
