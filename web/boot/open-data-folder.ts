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
import { manifestRefusal } from "../store/manifest";
import { DataFolderDialog } from "../ui/panels/data-folder/data-folder-dialog";
import type { CanvasStage } from "./canvas-stage";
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

/** The data folder, once the user has settled any problem with it; in an ordinary browser, a database in its place. */
export async function openDataFolder(
  dialog?: DataFolderDialog,
): Promise<{ fs: FileAccess; folder?: DataFolderStatus }> {
  if (!dialog) {
    const fs = new IndexedDbFiles(BROWSER_DATABASE);
    await fs.open();
    return { fs };
  }
  const status = await dataFolderStatus();
  const folder = status.problem ? await dialog.settle(status) : status;
  return { fs: new DataFolderFiles(folder.path), folder };
}
