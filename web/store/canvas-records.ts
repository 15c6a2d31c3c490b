import { readCamera } from "../model/camera";
import type { Card } from "../model/card";
import { readCardRecord } from "../model/card-record";
import { isRecord } from "../model/checks";
import { type Ink, isInkEmpty, readInk } from "../model/ink";
import { buildScene, type CanvasMeta, type Group, isCanvasMeta, isGroup, type Scene } from "../model/scene";
import type { FileAccess } from "./files/file-access";
import { readAll, readJson, readJsonOrNothing, writeJson } from "./files/json-files";
import { isPlainName } from "./files/paths";
import {
  CANVAS_FILE,
  CANVASES_FOLDER,
  CARDS_FOLDER,
  canvasPath,
  cardFilePath,
  GROUPS_FOLDER,
  INK_FILE,
  NOW_FILE,
} from "./layout";

/** Reading and writing the records in a canvas's hidden folder. One that cannot be read never stops the others. */

export function compareText(a: string, b: string): number {
  return a < b ? -1 : a > b ? 1 : 0;
}

function textsOf(value: unknown): string[] {
  return Array.isArray(value) ? value.filter((entry) => typeof entry === "string") : [];
}

/** A card whose id cannot name a file could never be saved again. */
export function readStoredCard(value: unknown): Card | undefined {
  const card = readCardRecord(value);
  return card && isPlainName(card.id) ? card : undefined;
}

function readStoredGroup(value: unknown): Group | undefined {
  return isGroup(value) && isPlainName(value.id) ? { ...value, cardIds: textsOf(value.cardIds) } : undefined;
}

async function readCanvasMeta(fs: FileAccess, id: string): Promise<CanvasMeta[]> {
  const value = await readJsonOrNothing(fs, canvasPath(id, CANVAS_FILE));
  if (!isCanvasMeta(value)) {
    console.warn(`Skipping canvas folder without a readable canvas.json: ${id}`);
    return [];
  }
  const camera = readCamera(value.camera);
  return [{ ...value, id, camera }];
}

/** Oldest first. */
export async function listCanvases(fs: FileAccess): Promise<CanvasMeta[]> {
  const records = await Promise.all((await fs.list(CANVASES_FOLDER)).map((id) => readCanvasMeta(fs, id)));
  return records.flat().sort((a, b) => compareText(a.createdAt, b.createdAt));
}

export async function readCard(fs: FileAccess, canvasId: string, cardId: string): Promise<Card | undefined> {
  if (!isPlainName(canvasId) || !isPlainName(cardId)) return undefined;
  return readStoredCard(await readJson(fs, canvasPath(canvasId, cardFilePath(cardId))));
}

export async function saveCard(fs: FileAccess, canvasId: string, card: Card): Promise<void> {
  await writeJson(fs, canvasPath(canvasId, cardFilePath(card.id)), card);
}

export async function readNow(fs: FileAccess, canvasId: string): Promise<string[]> {
  const path = canvasPath(canvasId, NOW_FILE);
  const value = await readJsonOrNothing(fs, path);
  const cardIds = isRecord(value) ? textsOf(value.cardIds) : [];
  const stored = isRecord(value) && Array.isArray(value.cardIds) ? value.cardIds.length : Infinity;
  if (value !== undefined && cardIds.length < stored) fs.damaged?.(path);
  return cardIds;
}

export async function saveNow(fs: FileAccess, canvasId: string, cardIds: readonly string[]): Promise<void> {
  const path = canvasPath(canvasId, NOW_FILE);
  await (cardIds.length > 0 ? writeJson(fs, path, { cardIds }) : fs.remove(path));
}

/** How many entries a stored list holds; a member that is there and not a list holds what cannot be read. */
function storedCount(list: unknown): number {
  return Array.isArray(list) ? list.length : list === undefined ? 0 : Infinity;
}

export async function readStoredInk(fs: FileAccess, canvasId: string): Promise<Ink> {
  const path = canvasPath(canvasId, INK_FILE);
  const value = await readJsonOrNothing(fs, path);
  const ink = readInk(value);
  const lost =
    !isRecord(value) || ink.labels.length < storedCount(value.labels) || ink.arrows.length < storedCount(value.arrows);
  if (value !== undefined && lost) fs.damaged?.(path);
  return ink;
}

export async function saveInk(fs: FileAccess, canvasId: string, ink: Ink): Promise<void> {
  const path = canvasPath(canvasId, INK_FILE);
  await (isInkEmpty(ink) ? fs.remove(path) : writeJson(fs, path, ink));
}

export async function loadScene(fs: FileAccess, canvasId: string, onBatch?: (cards: Card[]) => void): Promise<Scene> {
  const cards = await readAll(fs, canvasPath(canvasId, CARDS_FOLDER), readStoredCard, "card", onBatch);
  const groups = await readAll(fs, canvasPath(canvasId, GROUPS_FOLDER), readStoredGroup, "group");
  cards.sort((a, b) => compareText(a.createdAt, b.createdAt) || compareText(a.id, b.id));
  return buildScene(cards, groups, await readNow(fs, canvasId), await readStoredInk(fs, canvasId));
}
