import type { CanvasController } from "../ui/canvas/controller/canvas-controller";
import { UnsavedDialog } from "../ui/panels/dialogs/unsaved-dialog";
import type { TitleBar } from "../ui/panels/title-bar";
import { guardEnding, showMain } from "../ui/windows/main-window";
import type { Workspace } from "../workspace/workspace";
import type { CanvasStage } from "./canvas-stage";

/**
 * While the data folder refuses changes, the title bar says so, with the reason, and quitting or closing the main
 * window asks first: the changes are only in memory.
 */
export function connectUnsaved(workspace: Workspace<CanvasController>, canvas: CanvasStage, titleBar: TitleBar): void {
  const { unsaved } = workspace;
  unsaved.changes.add(() => titleBar.setUnsaved(unsaved.reason));
  const dialog = new UnsavedDialog(canvas.stage, {
    get count() {
      return unsaved.count;
    },
    get reason() {
      return unsaved.reason;
    },
    watch: (listener) => unsaved.changes.add(listener),
    retry: () => unsaved.retry(),
  });
  guardEnding(async (end) => {
    await workspace.flush();
    const endWithout = () => {
      unsaved.giveUp();
      end();
    };
    if (!dialog.ask(endWithout)) return false;
    await showMain();
    return true;
  });
}
