import { atLeastLevel } from "../model/detail-levels";
import { fileTypeOf } from "../model/file-types";
import { defaultSettings } from "../model/settings";
import { CanvasClipboard } from "../ui/canvas/input/canvas-clipboard";
import { CanvasGestures } from "../ui/canvas/input/canvas-gestures";
import { Keyboard, type KeyboardTargets } from "../ui/canvas/input/keyboard";
import { UNUSABLE_FILE_HINT } from "../ui/panels/composer/new-card-composer";
import { DropTarget } from "../ui/panels/drop-target";
import type { ReaderPanel } from "../ui/reader/reader-panel";
import type { Workspace } from "../workspace/workspace";
import type { CanvasStage } from "./canvas-stage";
import type { CardTools } from "./card-tools";

/** Pointer and keys. */
export function installInput(canvas: CanvasStage, tools: CardTools, panels: Partial<KeyboardTargets>): void {
  const { controller, navigation, ink } = canvas;
  const { groupTitleEditor, cardMenu, composer, deleteConfirm } = tools;
  new CanvasGestures(controller.canvasElement, controller.cardLayerElement, controller, {
    navigationMode: () => navigation.current,
    wheelMode: () => (canvas.workspace?.settings ?? defaultSettings).wheel,
    renameGroup: (groupId, handle) => groupTitleEditor.open(groupId, handle),
    openCard: (id) => controller.openCard(id, "content"),
    openMenu: (id, point) => cardMenu.open(id, point),
    drawCard: (rect) => {
      composer.startDrawn(rect);
      navigation.release();
    },
    newCardAt: (point) => composer.start(point),
    ink,
  });
  new Keyboard(controller, { navigation, ink, composer, deleteConfirm, menu: cardMenu, ...panels });
}

/** The clipboard and drops from other programs, which need the workspace to make cards of what they bring. */
export function installImports(
  workspace: Workspace,
  { stage, controller, ink }: CanvasStage,
  { dock }: CardTools,
  reader: ReaderPanel,
  progress: { readonly isOpen: boolean },
): void {
  const { capture } = workspace;
  /** Says so when a file cannot make a card, and answers whether any can. */
  const usable = (files: File[]): boolean => {
    if (files.some(({ name }) => !fileTypeOf(name))) dock.flashHint(UNUSABLE_FILE_HINT);
    return files.some(({ name }) => fileTypeOf(name));
  };
  new CanvasClipboard(workspace, {
    canvasHidden: () => progress.isOpen,
    copyInk: () => ink.copyText(),
    pasteInk: (text) => ink.pasteText(text),
    pasteFiles: (files) => {
      const { selectedId, selectedIds } = controller;
      const cardId = reader.openCardId ?? (selectedIds.size === 1 ? selectedId : null);
      if (cardId !== null) void workspace.attachFiles(cardId, files);
      else dock.flashHint("Select a single card, then paste again.");
    },
  });
  new DropTarget(stage, controller, {
    targetAt: (point) => {
      if (reader.openCardId) return controller.scene.cards.get(reader.openCardId);
      const card = controller.cardAtScreen(point);
      return card && atLeastLevel(controller.detailLevelOf(card.id), "mid") ? card : undefined;
    },
    isBlankNewCard: (id) => capture.isBlankNewCard(id),
    newCardFromFiles: (files) => {
      if (usable(files)) capture.newCardToFiles(files);
    },
    newCardFromUrl: (url) => capture.newCardToLink(url),
    attachFiles: (id, files) => void workspace.attachFiles(id, files),
    attachUrls: (id, urls) => workspace.attachUrls(id, urls),
    onFiles: (files, point) => {
      if (usable(files)) void workspace.dropFiles(files, point);
    },
    onText: (text, point) => void workspace.pasteText(text, point).catch(workspace.reportError),
  });
}
