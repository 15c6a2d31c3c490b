import { isShell } from "../shell/bridge";
import { TitleBar } from "../ui/panels/title-bar";
import { startPointers } from "../ui/theme/pointers";
import { startTheme } from "../ui/theme/theme-runtime";
import { buildAgents, startAgents } from "./agent-wiring";
import { buildCanvasStage } from "./canvas-stage";
import { buildReader } from "./card-opening";
import { buildCardTools } from "./card-tools";
import type { EarlyReads } from "./early-reads";
import { showFatal } from "./fatal-screen";
import { buildFocus, connectFocus } from "./focus-wiring";
import { installImports, installInput } from "./input";
import { buildDataFolderDialog, openDataFolder } from "./open-data-folder";
import { buildPanels, connectPanels } from "./panels";
import { buildProgress, connectProgress } from "./progress-wiring";
import { buildFeedback, startUsageTotals } from "./service-wiring";
import { buildSettings, connectSettings } from "./settings-wiring";
import { startSmallWindows } from "./small-windows";
import { connectUnsaved } from "./unsaved-wiring";
import { buildUpdates, startUpdates } from "./update-wiring";
import { connectWorkspace, openWorkspace } from "./workspace-wiring";

/**
 * Puts the main window together. What needs no data is built first, so that it shows at once; a failure from the
 * opening of the data folder on puts the fatal screen in the place of the stage.
 */
export async function startMainView(app: HTMLElement, early?: Promise<EarlyReads>): Promise<void> {
  // Building: the title bar, the stage and every panel, none of which needs the data.
  startTheme();
  startPointers();
  const titleBar: TitleBar = new TitleBar(app, {
    showPlace: (place) => progress.show(place),
    openSettings: () => settings.panel.toggle(),
    openFeedback: () => feedback.toggle(),
    installUpdate: () => updates.hooks.installUpdate(),
  });
  const canvas = buildCanvasStage(app);
  const reader = buildReader(canvas);
  const updates = buildUpdates(canvas, reader);
  const settings = buildSettings(canvas, updates.hooks);
  const feedback = buildFeedback(canvas);
  const agents = buildAgents(settings);
  const dataFolderDialog = buildDataFolderDialog(canvas);
  const tools = buildCardTools(canvas, settings.hooks);
  const panels = buildPanels(canvas, tools);
  const progress = buildProgress(canvas, reader, panels, () => titleBar);
  const focus = buildFocus(canvas, tools, settings);
  installInput(canvas, tools, { ...panels, reader, settings: settings.panel, progress: progress.view });
  await startUpdates(updates, titleBar, settings.panel);

  let location: string | undefined;
  try {
    // Opening: the data folder and the workspace, then everything that reads or changes them.
    const { fs, folder, readAhead } = await openDataFolder(dataFolderDialog, early);
    location = folder?.path;
    const workspace = await openWorkspace(fs, canvas);
    readAhead?.forget();
    connectUnsaved(workspace, canvas, titleBar);
    if (folder?.leftBehind) dataFolderDialog?.leftBehind(folder.leftBehind);
    else if (folder?.removedAtStart) dataFolderDialog?.removedAtStart(folder.removedAtStart, folder.path);
    connectSettings(settings, canvas, location, dataFolderDialog);
    const across = connectFocus(workspace, focus);
    connectPanels(workspace, panels);
    connectWorkspace(workspace, canvas, tools, panels);
    connectProgress(workspace, progress);

    // Around the workspace: the small windows and the agents inside the shell, then the maker's service.
    if (isShell()) {
      const showCanvas = () => progress.show("canvas");
      await startSmallWindows(workspace, {
        corner: focus.corner,
        across,
        cardMenu: tools.cardMenu,
        settings,
        showCanvas,
      });
      await startAgents(workspace, agents, showCanvas);
    }
    await startUsageTotals(workspace, canvas, settings);

    // Last, what brings outside things in: the clipboard and the drop target.
    installImports(workspace, canvas, tools, reader, progress.view);
  } catch (error) {
    showFatal(canvas.stage, error, location);
    // What needs no data stays at hand over it: the About and Keyboard pages, and feedback.
    settings.panel.keepOnly(["about", "keyboard"]);
    canvas.stage.append(settings.panel.element, feedback.element);
    titleBar.hidePlaces();
  }
}
