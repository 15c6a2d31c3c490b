import type { Place, TitleBar } from "../ui/panels/title-bar";
import { ProgressView } from "../ui/progress/progress-view";
import type { ReaderPanel } from "../ui/reader/reader-panel";
import { markUsageFeature } from "../update/usage-marks";
import type { Workspace } from "../workspace/workspace";
import type { CanvasStage } from "./canvas-stage";
import type { Panels } from "./panels";

export interface ProgressPlace {
  view: ProgressView;
  /** Switches the main window between the canvas and the weekly progress view. */
  show(place: Place): void;
}

/** The weekly progress view, which reads every canvas's history through the workspace once that is open. */
export function buildProgress(
  canvas: CanvasStage,
  reader: ReaderPanel,
  { archive }: Panels,
  titleBar: () => TitleBar,
): ProgressPlace {
  const { stage, controller } = canvas;
  const show = (place: Place) => {
    if (place === "progress") {
      markUsageFeature("progress-page");
      reader.close();
      archive.close();
      view.open();
    } else view.close();
    titleBar().setPlace(place);
  };
  const view: ProgressView = new ProgressView(stage, {
    histories: async () => (await canvas.workspace?.canvasHistories()) ?? [],
    coverBytes: async (canvasId, { cover }) => (cover ? canvas.workspace?.store.readAsset(canvasId, cover) : undefined),
    correct: async (canvasId, event) => canvas.workspace?.logCorrection(canvasId, event),
    openCard: (canvasId, cardId) => {
      const { workspace } = canvas;
      if (!workspace) return;
      show("canvas");
      void (async () => {
        if (canvasId !== workspace.current.id) await workspace.openCanvas(canvasId);
        controller.openCard(cardId);
      })().catch(workspace.reportError);
    },
  });
  reader.hooks.closed = () => view.refresh();
  return { view, show };
}

export function connectProgress(workspace: Workspace, { view }: ProgressPlace): void {
  workspace.onProgressLoaded(() => view.refresh());
}
