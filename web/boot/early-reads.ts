import { parseJson } from "../model/checks";
import { type DataFolderStatus, dataFolderStatus } from "../shell/data-folder";
import { DataFolderFiles } from "../store/files/data-folder-files";
import { RECORD_BYTES } from "../store/files/json-files";
import { type ReadAheadFiles, readingAhead } from "../store/files/read-ahead";
import {
  CANVAS_FILE,
  CANVASES_FOLDER,
  CARDS_FOLDER,
  canvasPath,
  GROUPS_FOLDER,
  INK_FILE,
  MANIFEST_FILE,
  NOW_FILE,
} from "../store/layout";
import { readManifest } from "../store/manifest";
import { PLAN_JOURNAL_FILE } from "../workspace/capture/plan-journal";

/** The data folder's status, and while it has no problem, its files, with the canvas to open already being read. */
export interface EarlyReads {
  status: DataFolderStatus;
  files?: ReadAheadFiles;
}

/**
 * Started before the main view is built, so that the shell reads the cards while the page builds. Nothing here
 * decides anything: the workspace opens the folder as it would without it, and finds the texts at hand.
 */
export async function startEarlyReads(): Promise<EarlyReads> {
  const status = await dataFolderStatus();
  if (status.problem) return { status };
  const files = readingAhead(new DataFolderFiles(status.path));
  readCanvasAhead(files).catch(() => {});
  return { status, files };
}

/**
 * What the workspace reads before the cards, asked for first so that it does not wait behind them; then the canvas
 * that was open last, else the only one. A wrong guess costs reads, never a wrong result.
 */
async function readCanvasAhead(files: ReadAheadFiles): Promise<void> {
  const [manifest, canvases] = await Promise.all([
    files.readTextAhead(MANIFEST_FILE, RECORD_BYTES),
    files.listAhead(CANVASES_FOLDER),
  ]);
  for (const id of canvases) {
    files.readTextAhead(canvasPath(id, CANVAS_FILE), RECORD_BYTES);
    files.readTextAhead(canvasPath(id, PLAN_JOURNAL_FILE));
  }
  const last = readManifest(parseJson(manifest ?? ""))?.lastOpenedCanvasId;
  const [canvas, ...others] = last ? [last] : canvases;
  if (!canvas || others.length > 0) return;
  for (const file of [INK_FILE, NOW_FILE]) files.readTextAhead(canvasPath(canvas, file), RECORD_BYTES);
  await Promise.all([CARDS_FOLDER, GROUPS_FOLDER].map((folder) => files.readAhead(canvasPath(canvas, folder))));
}
