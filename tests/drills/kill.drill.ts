import { existsSync, readFileSync, rmSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { expect, onTestFinished, test } from "vitest";
import type { Ink } from "../../web/model/ink";
import { CANVAS_FILE, cardFilePath, INK_FILE } from "../../web/store/layout";
import { taskAt } from "../../web/store/testing/store-fixture";
import type { App } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import { changeLocation } from "../support/data-folder-picker";
import { launchApp } from "../support/use-app";
import { type Chance, chance, IS_LONG, rounds } from "./support/chance";
import { CAMERA, CANVAS, FULL_FOLDER } from "./support/full-folder";
import { CanvasHands, type Edit } from "./support/hands";
import { cardsIn, notKept } from "./support/kept";
import { isRecordPath, unreadableRecords } from "./support/records";
import { settled } from "./support/settle";

const random = chance("kill -9, SIGTERM and closes");
const ROUNDS = rounds(2, 100);
/** The longest a round runs before its kill, in ms. */
const LONGEST_ROUND_MS = IS_LONG ? 9_000 : 4_000;
const KINDS: [Edit, number][] = [
  ["move", 3],
  ["label", 1],
  ["delete", 1],
  ["archive", 1],
  ["write", 2],
  ["undo", 2],
  ["redo", 1],
];
/** How a round ends: at once, or in the ways that let the page write what is pending first. */
const ENDINGS: [Ending, number][] = [
  ["SIGKILL", 2],
  ["SIGTERM", 1],
  ["close", 1],
];
type Ending = "SIGKILL" | "SIGTERM" | "close";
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
const parsed = (path: string, text: string | undefined) => (text && path.endsWith(".json") ? JSON.parse(text) : text);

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
    if (kind === "undo" || kind === "redo") this.everything = true;
    this.trash ||= hands.undone;
    if (kind === "label") this.ink = true;
    if (kind === "write") this.view = true;
    if (id) this.cards.add(id);
    this.groups ||= id !== undefined;
    this.removals ||= kind === "delete" || kind === "archive";
  }

  /** Notes what an edit changed, from the places before it and the hands after it. */
  note(edit: string, before: CanvasHands["places"], hands: CanvasHands): void {
    if (/^(undo|redo) /.test(edit)) this.everything = true;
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
    // The Focus order of the manifest names cards, and loses those that go.
    if (path === "brindle.json") return this.removals;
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
  movesData: boolean,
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
    if (movesData) {
      await step(() => moveData(app, random, round));
    } else {
      for (let n = 0; n < 12 && !killed(); n++) {
        await step(() => hands.edit(random, KINDS));
        if (killed() || random.next() > 0.35) continue;
        const saved = await records(folder);
        if (killed()) continue;
        if (!hands.undone) expect(notKept(hands, saved), log.join("; ")).toEqual([]);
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
    // A restart of its own leaves a process that only the whole group's end reaches.
    const movesData = random.next() < 0.1;
    const ending = movesData ? "SIGKILL" : random.weighted(ENDINGS);
    /** The edit under way at the end: whether it took effect before the page wrote what was pending is open. */
    let cutShort: CanvasHands["busy"];
    const kill = sleep(moment).then(async () => {
      isKilled = true;
      cutShort = hands.busy;
      if (ending === "close") await app.close().catch(() => app.process.kill("SIGKILL"));
      else app.process.kill(ending);
    });
    const { rest, touched, log } = await runRound(app, round, () => isKilled, start, hands, movesData);
    await kill;
    await app.process.exited;
    console.log(`round ${round}, ${ending} at ${moment} ms: ${log.join("; ")}`);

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
    // An ending that lets the page finish keeps every edit that was done by then, undone and redone ones too.
    if (ending !== "SIGKILL" && !cutShort && !hands.undone) expect(notKept(hands, now), `round ${round}`).toEqual([]);
  }
});
