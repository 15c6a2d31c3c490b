import type { Camera } from "../../../web/model/camera";
import type { Card } from "../../../web/model/card";
import { cardArrow } from "../../../web/model/ink";
import { defaultSettings } from "../../../web/model/settings";
import { newManifest } from "../../../web/store/manifest";
import { NOW, noteCard, taskAt } from "../../../web/store/testing/store-fixture";
import { png } from "../../support/sample-files";
import { storedCanvas } from "../../support/stored-canvas";

export const CANVAS = "Plans";
export const OTHER_CANVAS = "Other";
export const CAMERA: Camera = { x: 2, y: 1, zoom: 60 };
const DATA = "Documents/Brindle";

/** A manifest that lets an AI application read the canvas, which is how a drill sees what is in memory. */
export function agentManifest(lastOpenedCanvasId = CANVAS): string {
  const settings = { ...defaultSettings, agentAccess: true, agentOtherApps: true };
  return JSON.stringify({ ...newManifest(NOW), lastOpenedCanvasId, settings }, null, 2);
}

/** Tasks on a grid, two world units apart, from (0, 0) on. */
export function taskGrid(titles: readonly string[]): Card[] {
  return titles.map((title, index) =>
    taskAt(title.toLowerCase(), (index % 4) * 2, Math.floor(index / 4) * 2, { title }),
  );
}

const cards = [
  noteCard("note", { title: "Idea", rect: { x: 0, y: 4, w: 1, h: 1 } }),
  ...taskGrid(["Basil", "Chives", "Dill"]),
];
const dill = cards[3];
if (dill) dill.cover = ".brindle/covers/dill.png";
// Groups are kept only while their cards touch.
const chives = cards[2];
if (chives) chives.rect = { ...chives.rect, x: 1.1 };
const archived = taskAt("e", 0, 0, { title: "Emma" });
const trashed = taskAt("f", 0, 0, { title: "Fennel" });
const line = (at: string, fill: number) =>
  JSON.stringify({ at, cardId: "basil", fill, doneHours: fill, title: "Basil" });
const ink = {
  labels: [{ id: "l", text: "read first", x: 0, y: -1, sizeWorld: 0.9, colour: "clay" }],
  arrows: [cardArrow("r", "basil", "chives", 0.05)],
};

/** A data folder that holds a file of every kind: two canvases, groups, Focus, ink, a log, the archive and the trash. */
export const FULL_FOLDER: Record<string, string | Uint8Array> = {
  ...storedCanvas(CANVAS, {
    cards,
    groups: [{ id: "g", title: "Trip", cardIds: ["basil", "chives"] }],
    archived: [{ card: archived, archivedAt: NOW.toISOString() }],
    camera: CAMERA,
    files: {
      ".brindle/now.json": JSON.stringify({ cardIds: ["note", "dill"] }),
      ".brindle/ink.json": JSON.stringify(ink),
      ".brindle/log/2026-01.jsonl": `${line("2026-01-02T10:00:00.000Z", 0.25)}\n${line("2026-01-03T10:00:00.000Z", 0.5)}\n`,
      ".brindle/trash/f/.brindle/cards/f.json": JSON.stringify(trashed),
      ".brindle/trash/f/deleted.json": JSON.stringify({ deletedAt: new Date().toISOString() }),
      "Notes/Idea.md": "# Idea\n\nPlant the herbs before the frost.",
      ".brindle/covers/dill.png": png(40, 30),
    },
  }),
  [`${DATA}/canvases/${OTHER_CANVAS}/.brindle/canvas.json`]: JSON.stringify({
    id: OTHER_CANVAS,
    title: OTHER_CANVAS,
    createdAt: "2030-01-01T00:00:00.000Z",
  }),
  [`${DATA}/canvases/${OTHER_CANVAS}/.brindle/cards/o.json`]: JSON.stringify(taskAt("o", 0, 0, { title: "Odyssey" })),
  [`${DATA}/brindle.json`]: agentManifest(),
};

/** What each kind of file holds, as the in-memory outline or the panels show it: lost only with that file. */
export const CARRIED_BY: Record<string, string[]> = {
  "brindle.json": [],
  "canvases/Plans/.brindle/canvas.json": ["canvas Plans"],
  // A group of one card is no group.
  "canvases/Plans/.brindle/cards/basil.json": ["card Basil", "arrow Basil → Chives", "group Trip"],
  "canvases/Plans/.brindle/groups/g.json": ["group Trip"],
  "canvases/Plans/.brindle/now.json": ["focus Idea", "focus Dill"],
  "canvases/Plans/.brindle/ink.json": ["label read first", "arrow Basil → Chives"],
  "canvases/Plans/.brindle/log/2026-01.jsonl": [],
  "canvases/Plans/.brindle/archive/e/archived.json": [],
  "canvases/Plans/.brindle/archive/e/.brindle/cards/e.json": ["archived Emma"],
  "canvases/Plans/.brindle/trash/f/deleted.json": [],
  "canvases/Plans/Notes/Idea.md": [],
  "canvases/Plans/.brindle/covers/dill.png": [],
  "canvases/Other/.brindle/canvas.json": ["canvas Other"],
};

/** What shows in the place of what a file carried: cards that touch make a group, named or not. */
export const INSTEAD_OF: Record<string, string[]> = {
  "canvases/Plans/.brindle/groups/g.json": ["group Untitled group"],
};

/** Everything the folder holds that shows, in the words of `CARRIED_BY`. */
export const EVERYTHING = [
  "canvas Plans",
  "canvas Other",
  "card Idea",
  "card Basil",
  "card Chives",
  "card Dill",
  "group Trip",
  "focus Idea",
  "focus Dill",
  "label read first",
  "arrow Basil → Chives",
  "archived Emma",
];
