import { onFinishRequest } from "../shell/lifecycle";
import type { FileAccess } from "../store/files/file-access";
import type { CanvasController } from "../ui/canvas/controller/canvas-controller";
import { decodeCover } from "../ui/canvas/paint/cover-image";
import { CanvasSwitcher } from "../ui/panels/canvas-switcher";
import { Workspace } from "../workspace/workspace";
import type { CanvasStage } from "./canvas-stage";
import type { CardTools } from "./card-tools";
import type { Panels } from "./panels";

/** How long the end waits for a disk that refuses writes, within the time that the shell gives the page. */
const ENDING_PATIENCE_MS = 3000;

function requestedSampleCards(): number | undefined {
  const count = Number(new URLSearchParams(location.search).get("sample"));
  return Number.isFinite(count) && count > 0 ? count : undefined;
}

export async function openWorkspace(fs: FileAccess, canvas: CanvasStage): Promise<Workspace<CanvasController>> {
  const { controller } = canvas;
  const workspace = await Workspace.open(fs, controller, { decodeCover, sampleCards: requestedSampleCards() });
  canvas.workspace = workspace;
  onFinishRequest(() => finishWork(controller, workspace));
  return workspace;
}

/** A closing window gets no `blur`, so whatever is being typed is finished here, before the last flush. */
async function finishWork(controller: CanvasController, workspace: Workspace): Promise<void> {
  try {
    if (document.activeElement instanceof HTMLElement) document.activeElement.blur();
    controller.endGesture();
    controller.finishPending();
  } finally {
    await workspace.flush();
    await workspace.unsaved.beforeEnding(ENDING_PATIENCE_MS);
  }
}

/** Before a change that ends in a restart: saves everything, and writes nothing more until `resumeWork`. */
export async function suspendWork({ controller, workspace }: CanvasStage): Promise<void> {
  if (!workspace) return;
  await finishWork(controller, workspace);
  await workspace.suspend();
}

export function resumeWork({ workspace }: CanvasStage): void {
  workspace?.resume();
}

/** Gives the parts that were built before the workspace what they need of it. */
export function connectWorkspace(
  workspace: Workspace<CanvasController>,
  canvas: CanvasStage,
  tools: CardTools,
  panels: Panels,
): void {
  const { capture } = workspace;
  tools.composer.setSource({ capture, fetcher: () => capture.fetcher(), rates: () => workspace.settings.rates });
  new CanvasSwitcher(canvas.corner, workspace, { sampleButton: false, openArchive: () => panels.archive.open() });
}
