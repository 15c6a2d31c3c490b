import { Listeners } from "../model/listeners";
import { defaultSettings, type Settings } from "../model/settings";
import { revealInDataFolder } from "../shell/opener";
import { setLegalPages } from "../shell/service-settings";
import type { DataFolderDialog } from "../ui/panels/data-folder/data-folder-dialog";
import { type SettingsHooks, SettingsPanel, type UpdateHooks } from "../ui/settings/settings-panel";
import { setSystemPointers } from "../ui/theme/pointers";
import { setThemeSettings } from "../ui/theme/theme-runtime";
import type { CanvasStage } from "./canvas-stage";

/** The settings panel, and the one way by which a setting is changed. */
export interface SettingsWiring {
  panel: SettingsPanel;
  /** Until the workspace is open these answer the defaults and store nothing. */
  hooks: SettingsHooks;
  /** Told of every change once it is stored and applied. */
  changes: Listeners<[change: Partial<Settings>]>;
}

export function buildSettings(canvas: CanvasStage, updates: UpdateHooks): SettingsWiring {
  const changes = new Listeners<[change: Partial<Settings>]>();
  const hooks: SettingsHooks = {
    settings: () => canvas.workspace?.settings ?? defaultSettings,
    update: (change) => {
      if (!canvas.workspace) return;
      canvas.workspace.updateSettings(change);
      applySettings(change, canvas);
      changes.emit(change);
    },
    dataFolder: () => undefined,
    legalPages: setLegalPages,
    ...updates,
  };
  return { panel: new SettingsPanel(canvas.stage, hooks), hooks, changes };
}

/** Puts the stored settings in force. `location` is the data folder's path, when it is a folder on disk. */
export function connectSettings(
  { panel, hooks }: SettingsWiring,
  canvas: CanvasStage,
  location: string | undefined,
  dialog: DataFolderDialog | undefined,
): void {
  applySettings(hooks.settings(), canvas);
  if (location) {
    const reveal = () => void revealInDataFolder(location);
    hooks.dataFolder = () => ({ location, reveal, change: dialog && (() => void dialog.change(location)) });
  }
  panel.refresh();
}

/** The settings that are not simply read where they are needed. */
function applySettings({ theme, systemPointers, groupOutline }: Partial<Settings>, { controller }: CanvasStage): void {
  if (theme) setThemeSettings(theme);
  if (systemPointers !== undefined) setSystemPointers(systemPointers);
  if (groupOutline) controller.setGroupOutlineStyle(groupOutline);
}
