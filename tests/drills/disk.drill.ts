import { join } from "node:path";
import { expect, onTestFinished, test } from "vitest";
import type { Card } from "../../web/model/card";
import { logPath } from "../../web/store/layout";
import type { App } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import { writeFileWithFolders } from "../support/desktop";
import { launchApp } from "../support/use-app";
import { chance, rounds } from "./support/chance";
import { CANVAS, FULL_FOLDER } from "./support/full-folder";
import { CanvasHands } from "./support/hands";
import { isAt, notKept } from "./support/kept";
import { isRecordPath, recordProblems, unreadableRecords } from "./support/records";
import { settled } from "./support/settle";
import { SmallDisk } from "./support/small-disk";

const random = chance("full disk and read-only folder");
const ROUNDS = rounds(1, 8);
const EDIT_COUNT = rounds(4, 6);
const DATA = "Documents/Brindle/";
const CARDS = `canvases/${CANVAS}/.brindle/cards/`;
const POINTER = ".local/share/app.brindle.desktop/data-folder.json";

const disk = SmallDisk.mount(4096);
const PAGE = 4096;
/** A card in no group, whose progress the drill logs. */
const LOGGED = "dill";

/**
 * This month's progress log, a few bytes short of a whole page: the file system still takes those when it is full,
 * so the next line logged is cut off there.
 */
function logNearPageEnd(): [string, string] {
  const line = (title: string) =>
    `${JSON.stringify({ at: new Date().toISOString(), cardId: "basil", fill: 0.5, doneHours: 0.5, title })}\n`;
  const path = logPath(CANVAS, new Date());
  return [path, line("x".repeat(PAGE - 20 - line("").length))];
}
if (typeof disk === "string") console.log(`The disk drill is skipped: ${disk}.`);

/**
 * The files of `before` that are damaged in `after`: a record that no longer parses, any other file that changed, or
 * a file that is gone without an intact copy in its card's trash or archive entry.
 */
function damaged(before: Map<string, string>, after: Map<string, string>): string[] {
  return [...before].flatMap(([path, text]) => {
    const now = after.get(path);
    if (now === text) return [];
    if (now !== undefined) return isRecordPath(path) && recordProblems(path, now).length === 0 ? [] : [path];
    const [, canvas = "", inCanvas = ""] = path.match(/^(canvases\/[^/]+)\/(.*)$/) ?? [];
    const kept = [...after].some(
      ([other, copy]) =>
        copy === text &&
        /\/\.brindle\/(trash|archive)\/[^/]+\//.test(other) &&
        other.startsWith(`${canvas}/`) &&
        other.endsWith(`/${inCanvas}`),
    );
    return kept ? [] : [path];
  });
}

const savedCard = (saved: Map<string, string>, id: string): Card | undefined => {
  const text = saved.get(`${CARDS}${id}.json`);
  return text === undefined ? undefined : JSON.parse(text);
};

/** What the title bar says of changes that wait for the disk: nothing while everything is saved. */
const unsavedNote = async (app: App) => (await app.texts(".title-bar-unsaved")).join("");
/** A whole line of the progress log for the card, which a cut-off one before it does not spoil. */
const loggedLine = (cardId: string) => new RegExp(`\\{"at":"[^"]+","cardId":"${cardId}"[^\\n]*\\}\\n`);

test.skipIf(typeof disk === "string")(
  "on a full disk and in a read-only folder the program runs on, damages nothing, and saves once it can",
  async () => {
    if (typeof disk === "string") return;
    onTestFinished(() => disk.unmount());
    for (const [path, content] of Object.entries(FULL_FOLDER)) {
      writeFileWithFolders(join(disk.folder, path.slice(DATA.length)), content);
    }
    const [log, logText] = logNearPageEnd();
    writeFileWithFolders(join(disk.folder, log), logText);
    const app = await launchApp({ files: { [POINTER]: JSON.stringify({ path: disk.folder }) } });
    const files = () => settled(disk.folder, (path) => !disk.isFiller(path));
    await canvasShown(app);
    const start = await files();
    const cards = [...start].filter(([path]) => path.startsWith(CARDS)).map(([, text]) => JSON.parse(text));
    // What is in memory: after a change that could not be saved, the disk no longer says.
    const hands = await CanvasHands.on(app, cards);
    /** Cards that the drill leaves alone once it has used them. */
    const aside = new Set<string>();

    for (let round = 0; round < ROUNDS; round++) {
      for (const trouble of ["full", "read-only"] as const) {
        const before = await files();
        if (trouble === "full") disk.fill();
        else disk.readOnly(true);
        // Progress first: it is appended to its log, where everything else is replaced whole.
        if (trouble === "full" && hands.places.has(LOGGED)) {
          console.log(`round ${round}, ${trouble}: ${await hands.finish(LOGGED)}`);
          // Left alone from now on, and waited for: a card just marked done keeps the page busy for a moment, in
          // which input can arrive out of order.
          hands.places.delete(LOGGED);
          aside.add(LOGGED);
          await files();
        }
        for (let n = 0; n < EDIT_COUNT; n++) console.log(`round ${round}, ${trouble}: ${await hands.edit(random)}`);
        const during = await files();
        expect(await app.texts(".fatal")).toEqual([]);
        expect(damaged(before, during)).toEqual([]);
        await expect
          .poll(() => unsavedNote(app))
          .toMatch(/^Not saved yet: (No space left on device|Read-only file system)$/);

        if (trouble === "full") disk.makeRoom();
        else disk.readOnly(false);
        // What was refused lands by itself once the disk takes it, and a change made now lands too.
        await expect.poll(() => unsavedNote(app)).toBe("");
        const id = random.pick([...hands.places.keys()]);
        const to = hands.freeSpot(random, id);
        await hands.move(id, to);
        await expect.poll(async () => savedCard(await files(), id)?.rect).toSatisfy((rect) => isAt(rect, to));
        expect(notKept(hands, await files(), aside)).toEqual([]);
      }
    }
    expect((await files()).get(log)).toMatch(loggedLine(LOGGED));

    // Closed while the disk is full, the program asks, stays, and quits by itself once the disk takes its changes.
    disk.fill();
    for (let n = 0; n < EDIT_COUNT; n++) console.log(`before the close: ${await hands.edit(random)}`);
    await expect.poll(() => unsavedNote(app)).not.toBe("");
    await app.close();
    await app.find(".unsaved-confirm", "Some changes are not saved yet: No space left on device.");
    expect(await app.isShown()).toBe(true);
    disk.makeRoom();
    expect(await app.process.exited).toBe(0);
    await app.start();
    await canvasShown(app);
    expect(notKept(hands, await files(), aside)).toEqual([]);

    // A start on a folder that cannot be written opens it all the same.
    disk.readOnly(true);
    await app.restart();
    await canvasShown(app);
    expect(await app.texts(".fatal")).toEqual([]);
    disk.readOnly(false);
    expect(unreadableRecords(disk.folder)).toEqual([]);
  },
);
