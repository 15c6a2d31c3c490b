import { browserUrl } from "../../model/card-open";
import { isShell } from "../../shell/bridge";
import { openUrl } from "../../shell/opener";
import type { MenuSection } from "../kit/menu";
import { openActions } from "../kit/open-actions";
import { doneItem, focusItem } from "../panels/card-menu-items";
import type { ReaderContext } from "./reader-view";

/** What can be done with the open card without seeing the canvas. */
export function readerMenu({ card, controller, hooks, bookmark, writeNote }: ReaderContext): MenuSection[] {
  const { id } = card;
  const url = browserUrl(card);
  const onDisk = card.source.kind === "file" && isShell();
  const { browser, system } = openActions;
  bookmark.settle();
  return [
    [{ label: "Write a note", icon: "note", run: writeNote }],
    [doneItem(controller, card), focusItem(controller, card, [id])],
    [
      url !== undefined && { label: browser.title, icon: browser.icon, run: () => void openUrl(url) },
      onDisk && { label: system.title, icon: system.icon, run: () => hooks.openFile(id) },
      onDisk && { label: "Show in folder", icon: "folder", run: () => controller.revealCard(id) },
    ],
    [{ label: "Archive", icon: "archive", run: () => controller.archiveCards([id]) }],
  ];
}
