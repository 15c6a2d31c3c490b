import { CardActions } from "../ui/panels/card-actions";
import { CardMenu } from "../ui/panels/card-menu";
import { NewCardComposer } from "../ui/panels/composer/new-card-composer";
import { DeleteConfirm } from "../ui/panels/dialogs/delete-confirm";
import { GroupTitleEditor } from "../ui/panels/dialogs/group-title-editor";
import { HoursDialog } from "../ui/panels/dialogs/hours-dialog";
import { ScaleKey } from "../ui/panels/scale-key";
import { markFeature } from "../update/usage-marks";
import type { CanvasStage } from "./canvas-stage";
import { followOpenRequests } from "./card-opening";

/** What makes, changes and opens single cards. */
export interface CardTools {
  groupTitleEditor: GroupTitleEditor;
  deleteConfirm: DeleteConfirm;
  hoursDialog: HoursDialog;
  cardMenu: CardMenu;
  composer: NewCardComposer;
}

export function buildCardTools(canvas: CanvasStage): CardTools {
  const { stage, controller } = canvas;
  const groupTitleEditor = new GroupTitleEditor(stage, controller);
  const deleteConfirm = new DeleteConfirm(stage, controller);
  const hoursDialog = new HoursDialog(stage, controller);
  const cardMenu = new CardMenu(stage, controller, {
    deleteCards: (ids, currentId) => deleteConfirm.ask(ids, currentId),
    setHours: (id) => hoursDialog.ask(id),
  });
  const composer = new NewCardComposer(stage, controller, { flashHint: console.info });
  new CardActions(stage, controller, {
    openMenu: (id, point) => cardMenu.open(id, point),
    yields: () => deleteConfirm.isOpen || hoursDialog.isOpen || composer.isActive,
  });
  new ScaleKey(stage, controller);

  controller.onFindTitle((id) => composer.lookUp(id));
  controller.onCardRemove(({ id }, { to }) => {
    if (to === "archive") markFeature("archive");
    cardMenu.cardRemoved(id);
  });
  followOpenRequests(canvas);
  return { groupTitleEditor, deleteConfirm, hoursDialog, cardMenu, composer };
}
