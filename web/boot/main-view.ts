import { DataFolderFiles } from "../store/files/data-folder-files";
import { startPointers } from "../ui/theme/pointers";
import { startTheme } from "../ui/theme/theme-runtime";
import { buildCanvasStage } from "./canvas-stage";
import { buildCardTools } from "./card-tools";
import { showFatal } from "./fatal-screen";
import { installImports, installInput } from "./input";
import { openDataFolder } from "./open-data-folder";
import { connectWorkspace, openWorkspace } from "./workspace-wiring";

/**
 * Puts the main window together. What needs no data is built first, so that it shows at once; a failure from the
 * opening of the data folder on puts the fatal screen in the place of the stage.
 */
export async function startMainView(app: HTMLElement): Promise<void> {
  startTheme();
  startPointers();
  const canvas = buildCanvasStage(app);
  const tools = buildCardTools(canvas);
  installInput(canvas, tools);

  let location: string | undefined;
  try {
    const { fs } = await openDataFolder();
    if (fs instanceof DataFolderFiles) location = fs.location;
    const workspace = await openWorkspace(fs, canvas);
    connectWorkspace(workspace, canvas, tools);
    installImports(workspace, canvas);
  } catch (error) {
    showFatal(canvas.stage, error, location);
  }
}
