import { isShell } from "../shell/bridge";
import {
  applyDataFolderChoice,
  chooseDataFolder,
  type DataFolderStatus,
  dataFolderStatus,
  useDefaultDataFolder,
} from "../shell/data-folder";
import { restartApp } from "../shell/lifecycle";
import { DataFolderFiles } from "../store/files/data-folder-files";
import type { FileAccess } from "../store/files/file-access";
import { IndexedDbFiles } from "../store/files/indexed-db-files";
import type { ReadAheadFiles } from "../store/files/read-ahead";
import { manifestRefusal } from "../store/manifest";
import { DataFolderDialog } from "../ui/panels/data-folder/data-folder-dialog";
import type { CanvasStage } from "./canvas-stage";
import type { EarlyReads } from "./early-reads";
import { resumeWork, suspendWork } from "./workspace-wiring";

const BROWSER_DATABASE = "brindle-dev";

/** Nothing outside the shell. */
export function buildDataFolderDialog(canvas: CanvasStage): DataFolderDialog | undefined {
  if (!isShell()) return undefined;
  return new DataFolderDialog(canvas.stage, {
    status: dataFolderStatus,
    choose: chooseDataFolder,
    apply: applyDataFolderChoice,
    useDefault: useDefaultDataFolder,
    restart: restartApp,
    refusal: manifestRefusal,
    suspend: () => suspendWork(canvas),
    resume: () => resumeWork(canvas),
  });
}

/**
 * The data folder, once the user has settled any problem with it; in an ordinary browser, a database in its place.
 * With `early`, the status is the one asked for before the view was built, and the files are those being read ahead.
 */
export async function openDataFolder(
  dialog?: DataFolderDialog,
  early?: Promise<EarlyReads>,
): Promise<{ fs: FileAccess; folder?: DataFolderStatus; readAhead?: ReadAheadFiles }> {
  if (!dialog) {
    const fs = new IndexedDbFiles(BROWSER_DATABASE);
    await fs.open();
    return { fs };
  }
  const { status, files } = early ? await early : { status: await dataFolderStatus() };
  if (files) return { fs: files, folder: status, readAhead: files };
  const folder = status.problem ? await dialog.settle(status) : status;
  return { fs: new DataFolderFiles(folder.path), folder };
}
