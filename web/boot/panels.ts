import { ArchivePanel } from "../ui/panels/archive/archive-panel";
import { addIndexKey, IndexPanel } from "../ui/panels/index/index-panel";
import { SearchPanel } from "../ui/panels/search/search-panel";
import { uiMetrics } from "../ui/theme/metrics";
import { markUsageFeature } from "../update/usage-marks";
import type { Workspace } from "../workspace/workspace";
import type { CanvasStage } from "./canvas-stage";
import type { CardTools } from "./card-tools";

/** The panels that list the cards of the open canvas. */
export interface Panels {
  search: SearchPanel;
  archive: ArchivePanel;
  index: IndexPanel;
}

export function buildPanels(canvas: CanvasStage, { cardMenu }: CardTools): Panels {
  const { stage, corner, controller } = canvas;
  const search = new SearchPanel(corner, controller, {
    coverBytes: async ({ cover }) =>
      cover ? canvas.workspace?.store.readAsset(canvas.workspace.current.id, cover) : undefined,
  });
  const archive = new ArchivePanel(stage, controller, {
    list: async () => canvas.workspace?.listArchive() ?? [],
    remove: async (cardId) => canvas.workspace?.deleteArchived(cardId),
  });
  const index = new IndexPanel(stage, controller, { openMenu: (id, point) => cardMenu.open(id, point) });
  addIndexKey(corner, index);
  index.onVisibilityChange((shown) => {
    if (shown) markUsageFeature("index");
    controller.setViewInset("left", shown ? uiMetrics.indexWidth : 0);
  });
  return { search, archive, index };
}

export function connectPanels(workspace: Workspace, { archive, index }: Panels): void {
  index.setCanvasTitle(workspace.current.title);
  workspace.onChange(() => {
    index.setCanvasTitle(workspace.current.title);
    archive.close();
  });
}
