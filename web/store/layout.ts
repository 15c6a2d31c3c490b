import { isInnerPath, isPlainName } from "./files/paths";

/** Where everything lives in a data folder. Paths in cards, and the paths here that begin with a dot, are relative to a canvas's folder. */

export const MANIFEST_FILE = "brindle.json";
export const OLDER_MANIFEST_FILE = "pelmarsh.json";
export const CANVASES_FOLDER = "canvases";

export const NOTES_FOLDER = "Notes";
export const FILES_FOLDER = "Files";
export const PAGES_FOLDER = "Pages";
export const ATTACHMENTS_FOLDER = "Attachments";

export const CANVAS_FILE = ".brindle/canvas.json";
export const NOW_FILE = ".brindle/now.json";
export const INK_FILE = ".brindle/ink.json";
export const CARDS_FOLDER = ".brindle/cards";
export const GROUPS_FOLDER = ".brindle/groups";
export const LOG_FOLDER = ".brindle/log";
export const TRASH_FOLDER = ".brindle/trash";
export const ARCHIVE_FOLDER = ".brindle/archive";

/** Ids and paths come from stored and pasted records, so this refuses whatever would lead out of the canvas's folder. */
export function canvasPath(canvasId: string, path: string): string {
  if (!isPlainName(canvasId) || !isInnerPath(path)) throw new Error(`not a path in the canvas: ${canvasId}/${path}`);
  return `${CANVASES_FOLDER}/${canvasId}/${path}`;
}

function checkedId(id: string): string {
  if (!isPlainName(id)) throw new Error(`not an id: ${id}`);
  return id;
}

export function cardFilePath(cardId: string): string {
  return `${CARDS_FOLDER}/${checkedId(cardId)}.json`;
}

export function groupFilePath(groupId: string): string {
  return `${GROUPS_FOLDER}/${checkedId(groupId)}.json`;
}

export function extractedTextPath(cardId: string): string {
  return `.brindle/text/${checkedId(cardId)}.txt`;
}

export function trashEntryPath(cardId: string): string {
  return `${TRASH_FOLDER}/${checkedId(cardId)}`;
}

export function archiveEntryPath(cardId: string): string {
  return `${ARCHIVE_FOLDER}/${checkedId(cardId)}`;
}

export function coverPath(cardId: string, extension: string): string {
  return `.brindle/covers/${cardId}.${extension}`;
}

export function previewPath(cardId: string, attachmentId: string, extension: string): string {
  return `.brindle/previews/${cardId}/${attachmentId}.${extension}`;
}

export function draftPath(cardId: string): string {
  return `.brindle/drafts/${cardId}.md`;
}

export function draftNotePath(cardId: string, attachmentId: string): string {
  return `.brindle/drafts/${cardId}-${attachmentId}.md`;
}

export function logPath(canvasId: string, date: Date): string {
  return canvasPath(canvasId, `${LOG_FOLDER}/${date.toISOString().slice(0, 7)}.jsonl`);
}

export function isDraftPath(path: string): boolean {
  return path.startsWith(".brindle/drafts/");
}

export function isVisiblePath(path: string): boolean {
  return !path.startsWith(".brindle/");
}

/** Whether a card may name this path: the canvas's own records, its trash and its archive are no card's files. */
export function isContentPath(path: unknown): path is string {
  return isInnerPath(path) && (!/^\.brindle(\/|$)/.test(path) || /^\.brindle\/(covers|previews|drafts)\//.test(path));
}

/** The only folders that belong to one card as a whole. */
export function isPageFolder(path: unknown): path is string {
  return isInnerPath(path) && /^Pages\/[^/]+$/.test(path);
}

export function isAttachmentFolder(path: string): boolean {
  return isInnerPath(path) && path.startsWith(`${ATTACHMENTS_FOLDER}/`);
}
