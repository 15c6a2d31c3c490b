import { CanvasController } from "../ui/canvas/controller/canvas-controller";
import { InkTool } from "../ui/canvas/ink/ink-tool";
import { Hud } from "../ui/canvas/input/hud";
import { NavigationMode } from "../ui/canvas/input/navigation-mode";
import { el } from "../ui/kit/dom";
import { loadMarkdownEditor } from "../ui/kit/markdown/markdown-field";
import { loadFonts } from "../ui/theme/fonts";
import { onThemeChange } from "../ui/theme/theme-runtime";
import type { Workspace } from "../workspace/workspace";

/** The canvas and what lies directly on it. Every panel lives in `stage`. */
export interface CanvasStage {
  stage: HTMLElement;
  /** The row of keys at the top left. */
  corner: HTMLElement;
  controller: CanvasController;
  navigation: NavigationMode;
  ink: InkTool;
  /** Present once the data folder is open. Hooks that are made before that look here when they run. */
  workspace?: Workspace<CanvasController>;
}

export function buildCanvasStage(app: HTMLElement): CanvasStage {
  const stage = el("div", "stage");
  app.append(stage);
  const controller = new CanvasController(stage);
  onThemeChange(controller.invalidate);
  void loadFonts().then(controller.invalidate);
  loadEditorAfterFirstFrame(controller);

  const navigation = new NavigationMode();
  const ink = new InkTool(stage, controller);
  keepToolsApart(navigation, ink, controller.canvasElement);

  const corner = el("div", "corner");
  stage.append(corner);
  new Hud(stage, controller, false);
  return { stage, corner, controller, navigation, ink };
}

/** Drawing a card, a label or an arrow: only one is in hand at a time, and the pointer shows which. */
function keepToolsApart(navigation: NavigationMode, ink: InkTool, { classList }: HTMLElement): void {
  navigation.onChange((mode) => {
    classList.toggle("is-draw", mode === "draw");
    if (mode === "draw") ink.setTool(null);
  });
  ink.onToolChange((tool) => {
    classList.toggle("is-label-tool", tool === "label");
    classList.toggle("is-arrow-tool", tool === "arrow");
    if (tool) navigation.release();
  });
}

function loadEditorAfterFirstFrame(controller: CanvasController): void {
  const stopListening = controller.onFrame(() => {
    stopListening();
    setTimeout(loadMarkdownEditor);
  });
}
