import type { CanvasController } from "../ui/canvas/controller/canvas-controller";
import { FocusCorner } from "../ui/focus/focus-corner";
import { FocusAcrossCanvases } from "../workspace/focus/focus-across-canvases";
import type { Workspace } from "../workspace/workspace";
import type { CanvasStage } from "./canvas-stage";
import type { CardTools } from "./card-tools";
import type { SettingsWiring } from "./settings-wiring";

export interface FocusWiring {
  corner: FocusCorner;
  /** Present once the workspace is open. */
  across?: FocusAcrossCanvases;
}

export function buildFocus(canvas: CanvasStage, { cardMenu }: CardTools, settings: SettingsWiring): FocusWiring {
  const focus: Partial<FocusWiring> = {};
  const corner = new FocusCorner(canvas.stage, canvas.controller, () => canvas.workspace?.progressEvents ?? [], {
    openMenu: (id, point) => cardMenu.open(id, point),
    coverBytes: async ({ cover }, canvasId) => (cover ? canvas.workspace?.store.readAsset(canvasId, cover) : undefined),
    openSettings: () => settings.panel.open("general"),
    across: () => focus.across,
  });
  settings.changes.add(() => corner.refresh());
  return Object.assign(focus, { corner });
}

export function connectFocus(workspace: Workspace<CanvasController>, focus: FocusWiring): FocusAcrossCanvases {
  focus.across = new FocusAcrossCanvases(workspace);
  focus.across.onChange(() => focus.corner.refresh());
  focus.across.start();
  return focus.across;
}
