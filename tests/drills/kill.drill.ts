import { existsSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { expect, onTestFinished, test } from "vitest";
import type { Card } from "../../web/model/card";
import type { Ink } from "../../web/model/ink";
import { CANVAS_FILE, CARDS_FOLDER, cardFilePath, INK_FILE } from "../../web/store/layout";
import { taskAt } from "../../web/store/testing/store-fixture";
import type { App } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import { changeLocation } from "../support/data-folder-picker";
import { launchApp } from "../support/use-app";
import { type Chance, chance, IS_LONG, rounds } from "./support/chance";
import { CAMERA, CANVAS, FULL_FOLDER } from "./support/full-folder";
import { CanvasHands, type Edit } from "./support/hands";
import { isRecordPath, unreadableRecords } from "./support/records";
import { settled } from "./support/settle";

const random = chance("kill -9");
const ROUNDS = rounds(2, 100);
/** The longest a round runs before its kill, in ms. */
const LONGEST_ROUND_MS = IS_LONG ? 9_000 : 4_000;
const KINDS: [Edit, number][] = [
  ["move", 3],
  ["label", 1],
  ["delete", 1],
  ["archive", 1],
  ["write", 2],
  ["undo", 1],
];
const OTHER_VOLUME = "/dev/shm";

const more = [taskAt("e1", 6, 0), taskAt("e2", 6, 2), taskAt("e3", -4, 0), taskAt("e4", -4, 2)];
const FOLDER = {
  ...FULL_FOLDER,
  ...Object.fromEntries(
    more.map((card) => [`Documents/Brindle/canvases/${CANVAS}/${cardFilePath(card.id)}`, JSON.stringify(card)]),
  ),
};
const IN_CANVAS = `canvases/${CANVAS}/`;

/** The data folder that the pointer file names, or the default one. */
function folderInForce(app: App): string {
  const pointer = join(app.appLocalFolder, "data-folder.json");
  return existsSync(pointer) ? JSON.parse(readFileSync(pointer, "utf8")).path : app.dataFolder;
}

const records = (folder: string) => settled(folder, (path) => isRecordPath(path) || !path.includes("/.brindle/"));
const cardsIn = (saved: Map<string, string>): Card[] =>
  [...saved].filter(([path]) => path.startsWith(`${IN_CANVAS}${CARDS_FOLDER}/`)).map(([, text]) => JSON.parse(text));
const parsed = (path: string, text: string | undefined) => (text && path.endsWith(".json") ? JSON.parse(text) : text);

/** What the hands did that the saved folder does not show, though the program has been at rest. */
function unsaved(hands: CanvasHands, saved: Map<string, string>): string[] {
  const cards = new Map(cardsIn(saved).map((card) => [card.id, card]));
  const ink: Ink = JSON.parse(saved.get(`${IN_CANVAS}${INK_FILE}`) ?? '{"labels":[]}');
  const titles = new Set([...cards.values()].map(({ title }) => title));
  return [
    ...[...hands.places].flatMap(([id, { title, x, y }]) => {
      const card = cards.get(id);
      return card?.rect.x === x && card.rect.y === y ? [] : [`${title} at ${x},${y}`];
    }),
    ...[...cards.values()].flatMap(({ id, title }) =>
      hands.places.has(id) || hands.written.includes(title) ? [] : [`${title} removed`],
    ),
    ...hands.written.filter((title) => !titles.has(title)).map((title) => `card ${title}`),
    ...hands.labels.filter((text) => !ink.labels.some((label) => label.text === text)).map((text) => `label ${text}`),
  ];
}

/** The records of the canvas that the edits since the last rest may have changed. */
class Touched {
  private readonly cards = new Set<string>();
  private groups = false;
  private removals = false;
  private ink = false;
  /** A new card may move the view to itself, and join the group of the cards it lands beside. */
  private view = false;
  /** A step made after an undo ends the redo, and with it the trash of the cards that only the redo could bring. */
  private trash = false;
  private everything = false;

  /** Notes what an edit cut short by the kill may have changed. */
  noteBusy({ kind, id }: NonNullable<CanvasHands["busy"]>, hands: CanvasHands): void {
    if (kind === "undo") this.everything = true;
    this.trash ||= hands.undone;
    if (kind === "label") this.ink = true;
    if (kind === "write") this.view = true;
    if (id) this.cards.add(id);
    this.groups ||= id !== undefined;
    this.removals ||= kind === "delete" || kind === "archive";
  }

  /** Notes what an edit changed, from the places before it and the hands after it. */
  note(edit: string, before: CanvasHands["places"], hands: CanvasHands): void {
    if (edit === "undo") this.everything = true;
    this.trash ||= hands.undone;
    if (edit.startsWith("label")) this.ink = true;
    if (edit.startsWith("write")) this.view = true;
    for (const [id, place] of before) {
      const now = hands.places.get(id);
      if (now && now.x === place.x && now.y === place.y) continue;
      this.cards.add(id);
      this.groups = true;
      this.removals ||= !now;
    }
  }

  has(path: string): boolean {
    if (this.everything) return true;
    const inCanvas = path.startsWith(IN_CANVAS) ? path.slice(IN_CANVAS.length) : "";
    const card = inCanvas.match(/^\.brindle\/cards\/(.+)\.json$/)?.[1];
    if (card) return this.cards.has(card);
    if (inCanvas.startsWith(".brindle/groups/")) return this.groups || this.view;
    if (inCanvas === INK_FILE) return this.ink || this.removals;
    if (inCanvas === CANVAS_FILE) return this.view;
    if (inCanvas.startsWith(".brindle/trash/") && this.trash) return true;
    // A card that goes takes its files along, and leaves the Focus list.
    return this.removals && inCanvas !== "";
  }
}

/** One round of input, which the kill ends at its moment. Answers the records at the last rest, and what may have changed after it. */
async function runRound(
  app: App,
  round: number,
  killed: () => boolean,
  start: Map<string, string>,
  hands: CanvasHands,
) {
  const folder = folderInForce(app);
  let [rest, touched] = [start, new Touched()];
  const log: string[] = [];
  const step = async (what: () => Promise<string>) => {
    if (killed()) return;
    const before = new Map(hands.places);
    log.push(await what());
    touched.note(log.at(-1) ?? "", before, hands);
  };
  try {
    if (random.next() < 0.1) {
      await step(() => moveData(app, random, round));
    } else {
      for (let n = 0; n < 12 && !killed(); n++) {
        await step(() => hands.edit(random, KINDS));
        if (killed() || random.next() > 0.35) continue;
        const saved = await records(folder);
        if (killed()) continue;
        if (!hands.undone) expect(unsaved(hands, saved), log.join("; ")).toEqual([]);
        [rest, touched] = [saved, new Touched()];
        log.push("rest");
      }
      // Idle until the kill.
      const saved = await records(folder);
      if (!killed()) [rest, touched] = [saved, new Touched()];
    }
  } catch (error) {
    // What fails after the kill was cut short by it.
    if (!killed()) throw error;
  }
  if (hands.busy) touched.noteBusy(hands.busy, hands);
  return { rest, touched, log };
}

/**
 * Puts the view of the canvas back where the hands expect it, while the program is not running: a new card may have
 * moved it out of the way. Answers the file as it is now.
 */
function resetView(folder: string): { path: string; text: string } {
  const path = `${IN_CANVAS}${CANVAS_FILE}`;
  const meta = JSON.parse(readFileSync(join(folder, path), "utf8"));
  const text = `${JSON.stringify({ ...meta, camera: CAMERA }, null, 2)}\n`;
  writeFileSync(join(folder, path), text);
  return { path, text };
}

async function moveData(app: App, random: Chance, round: number): Promise<string> {
  const target =
    random.next() < 0.5 ? join(app.home, `Moves/${round}`) : `${OTHER_VOLUME}/brindle-kill-${random.seed}-${round}`;
  await changeLocation(app, target);
  await app.click({ selector: ".data-folder button", text: "Move data" });
  return `move the data to ${target}`;
}

test("killed at random moments, the program opens, every record parses and what was at rest is kept", async () => {
  const app = await launchApp({ files: FOLDER });
  onTestFinished(() => {
    for (let round = 0; round < ROUNDS; round++)
      rmSync(`${OTHER_VOLUME}/brindle-kill-${random.seed}-${round}`, { recursive: true, force: true });
  });
  for (let round = 0; round < ROUNDS; round++) {
    await canvasShown(app);
    expect(await app.texts(".fatal")).toEqual([]);
    const start = await records(folderInForce(app));
    const { camera } = JSON.parse(start.get(`${IN_CANVAS}${CANVAS_FILE}`) ?? "{}");
    const { labels = [] }: Partial<Ink> = JSON.parse(start.get(`${IN_CANVAS}${INK_FILE}`) ?? "{}");
    const hands = await CanvasHands.on(app, cardsIn(start), `${round}: `, camera, labels);
    let isKilled = false;
    const moment = random.between(100, LONGEST_ROUND_MS);
    const kill = sleep(moment).then(() => {
      isKilled = true;
      app.process.kill("SIGKILL");
    });
    const { rest, touched, log } = await runRound(app, round, () => isKilled, start, hands);
    await kill;
    await app.process.exited;
    console.log(`round ${round}, killed at ${moment} ms: ${log.join("; ")}`);

    const folder = folderInForce(app);
    expect(unreadableRecords(folder), `round ${round}`).toEqual([]);
    const view = resetView(folder);
    if (rest.has(view.path)) rest.set(view.path, view.text);
    await app.start();
    await canvasShown(app);
    expect(await app.texts(".fatal")).toEqual([]);
    const now = await records(folderInForce(app));
    const lost = [...rest].filter(
      ([path, text]) =>
        !touched.has(path) && JSON.stringify(parsed(path, now.get(path))) !== JSON.stringify(parsed(path, text)),
    );
    expect(
      lost.map(([path]) => path),
      `round ${round}`,
    ).toEqual([]);
  }
});
