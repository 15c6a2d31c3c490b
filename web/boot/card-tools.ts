import { CardActions } from "../ui/panels/card-actions";
import { CardLabel } from "../ui/panels/card-label";
import { CardMenu } from "../ui/panels/card-menu";
import { NewCardComposer } from "../ui/panels/composer/new-card-composer";
import { DeleteConfirm } from "../ui/panels/dialogs/delete-confirm";
import { GroupTitleEditor } from "../ui/panels/dialogs/group-title-editor";
import { HoursDialog } from "../ui/panels/dialogs/hours-dialog";
import { Dock } from "../ui/panels/dock";
import { ResizeGrip } from "../ui/panels/resize-grip";
import { ScaleKey } from "../ui/panels/scale-key";
import type { SettingsHooks } from "../ui/settings/settings-panel";
import { markUsageFeature } from "../update/usage-marks";
import type { CanvasStage } from "./canvas-stage";

/** What makes, changes and opens single cards. */
export interface CardTools {
  groupTitleEditor: GroupTitleEditor;
  deleteConfirm: DeleteConfirm;
  hoursDialog: HoursDialog;
  cardMenu: CardMenu;
  composer: NewCardComposer;
  dock: Dock;
}

export function buildCardTools(canvas: CanvasStage, settings: SettingsHooks): CardTools {
  const { stage, controller, navigation, ink } = canvas;
  const groupTitleEditor = new GroupTitleEditor(stage, controller);
  const deleteConfirm = new DeleteConfirm(stage, controller);
  const hoursDialog = new HoursDialog(stage, controller);
  const cardMenu = new CardMenu(stage, controller, {
    deleteCards: (ids, currentId) => deleteConfirm.ask(ids, currentId),
    setHours: (id) => hoursDialog.ask(id),
  });
  const composer = new NewCardComposer(stage, controller, { flashHint: (text) => dock.flashHint(text) });
  const dock: Dock = new Dock(stage, controller, {
    composer,
    navigation,
    ink,
    wheel: { current: () => settings.settings().wheel, set: (wheel) => settings.update({ wheel }) },
  });
  const dialogIsOpen = () => deleteConfirm.isOpen || hoursDialog.isOpen;
  new CardActions(stage, controller, {
    openMenu: (id, point) => cardMenu.open(id, point),
    yields: () => dialogIsOpen() || composer.isActive,
  });
  new ResizeGrip(stage, controller, { yields: dialogIsOpen });
  new CardLabel(stage, controller);
  new ScaleKey(stage, controller);

  controller.onFindTitle((id) => composer.lookUp(id));
  controller.onCardRemove(({ id }, { to }) => {
    if (to === "archive") markUsageFeature("archive");
    cardMenu.cardRemoved(id);
  });
  return { groupTitleEditor, deleteConfirm, hoursDialog, cardMenu, composer, dock };
}
