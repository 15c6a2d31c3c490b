import { canBecomeCard } from "../../../model/attachments";
import type { Attachment } from "../../../model/card";
import { isShell } from "../../../shell/bridge";
import { openInDataFolder, openUrl, revealInDataFolder } from "../../../shell/opener";
import type { MenuSection } from "../../kit/menu";
import { openActions } from "../../kit/open-actions";
import type { ReaderContext } from "../reader-view";

function withPath({ card, controller }: ReaderContext, id: string, use: (path: string) => Promise<void>) {
  return controller.loadAttachment(card.id, id).then((file) => {
    file?.release();
    return file?.absolutePath ? use(file.absolutePath) : undefined;
  });
}

/** In the browser, or in the program that the system has for the file. */
export function openElsewhere(context: ReaderContext, attachment: Attachment): void {
  const opening =
    attachment.kind === "link" ? openUrl(attachment.url) : withPath(context, attachment.id, openInDataFolder);
  opening.catch((error) => console.warn("The attachment could not be opened", error));
}

export function attachmentMenu(context: ReaderContext, attachment: Attachment): MenuSection[] {
  const { card, controller, hooks } = context;
  const { id, kind } = attachment;
  const onDisk = kind !== "link" && isShell();
  const { title, icon } = openActions[kind === "link" ? "browser" : "system"];
  return [
    [
      (onDisk || kind === "link") && { label: title, icon, run: () => openElsewhere(context, attachment) },
      onDisk && { label: "Show in folder", icon: "folder", run: () => void withPath(context, id, revealInDataFolder) },
      canBecomeCard(attachment) && { label: "Make a card", icon: "plus", run: () => hooks.makeCard(card.id, id) },
    ],
    [
      {
        label: kind === "note" ? "Remove note" : "Remove attachment",
        icon: "trash",
        danger: true,
        run: () => controller.removeAttachment(card.id, id),
      },
    ],
  ];
}
