import { parseJson } from "../model/checks";
import { type DataFolderStatus, dataFolderStatus } from "../shell/data-folder";
import { DataFolderFiles } from "../store/files/data-folder-files";
import { type ReadAheadFiles, readingAhead } from "../store/files/read-ahead";
import { CANVASES_FOLDER, CARDS_FOLDER, canvasPath, GROUPS_FOLDER, MANIFEST_FILE } from "../store/layout";
import { readManifest } from "../store/manifest";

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

/** The canvas that was open last, else the only one. A wrong guess costs reads, never a wrong result. */
async function readCanvasAhead(files: ReadAheadFiles): Promise<void> {
  const manifest = readManifest(parseJson((await files.readText(MANIFEST_FILE)) ?? ""));
  const last = manifest?.lastOpenedCanvasId;
  const [canvas, ...others] = last ? [last] : await files.list(CANVASES_FOLDER);
  if (!canvas || others.length > 0) return;
  await Promise.all([CARDS_FOLDER, GROUPS_FOLDER].map((folder) => files.readAhead(canvasPath(canvas, folder))));
}
