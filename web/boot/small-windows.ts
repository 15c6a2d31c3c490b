import type { CanvasController } from "../ui/canvas/controller/canvas-controller";
import type { FocusCorner } from "../ui/focus/focus-corner";
import type { CardMenu } from "../ui/panels/card-menu";
import { FocusPadManager } from "../ui/windows/focus-pad-manager";
import { showMain } from "../ui/windows/main-window";
import { PopOutManager } from "../ui/windows/pop-out-manager";
import { markFeature } from "../update/usage-marks";
import type { FocusAcrossCanvases } from "../workspace/focus/focus-across-canvases";
import type { Workspace } from "../workspace/workspace";
import type { SettingsWiring } from "./settings-wiring";

export interface SmallWindowNeeds {
  corner: FocusCorner;
  across: FocusAcrossCanvases;
  cardMenu: CardMenu;
  settings: SettingsWiring;
  /** Leaves the progress view for the canvas. */
  showCanvas(): void;
}

/** Brings back the card windows and the Focus pad that were out, and the tray. Inside the shell only. */
export async function startSmallWindows(
  workspace: Workspace<CanvasController>,
  { corner, across, cardMenu, settings, showCanvas }: SmallWindowNeeds,
): Promise<void> {
  const themeSettings = () => workspace.settings.theme;
  const popOuts = new PopOutManager(workspace.app, workspace, {
    async showCard(canvasId, cardId, face) {
      await showMain();
      showCanvas();
      if (canvasId !== workspace.current.id) await workspace.openCanvas(canvasId);
      workspace.app.openCard(cardId, face);
    },
    themeSettings,
    focusLimitFor: (canvasId) => across.limitFor(canvasId),
    filesChanged: (canvasId) => void across.reload(canvasId),
  });
  cardMenu.hooks.popOut = {
    isOut: (id) => popOuts.isOut(id),
    popOut(id) {
      markFeature("pop-out");
      popOuts.popOut(id);
    },
    putBack: (id) => void popOuts.putBack(workspace.current.id, id).catch(workspace.reportError),
  };
  const pad = new FocusPadManager(corner, {
    showMain,
    showCanvas,
    themeSettings,
    cameBack: () => popOuts.showMainIfAlone(),
  });
  popOuts.holdOpenFor(() => pad.isOut);
  corner.setPad(pad);
  settings.changes.add(({ theme }) => {
    if (!theme) return;
    popOuts.themeChanged();
    pad.themeChanged();
  });
  await popOuts.start();
  await pad.start();
}
