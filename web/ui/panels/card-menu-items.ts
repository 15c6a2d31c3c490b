/** The items that the card menu shares with the menus of the full view. */

import type { Card } from "../../model/card";
import { canSetHours, canSizeToContent } from "../../model/estimates";
import { isCardDone } from "../../model/progress";
import { shortTime } from "../../model/time";
import type { CanvasController } from "../canvas/controller/canvas-controller";
import type { MenuItem, MenuSection } from "../kit/menu";

export function doneItem(controller: CanvasController, card: Card): MenuItem {
  const done = isCardDone(card);
  return {
    label: done ? "Reopen" : "Mark as done",
    icon: done ? "rotate" : "check",
    run: () => controller.setDone(card.id, !done),
  };
}

/** `card` decides which way all of `ids` go. */
export function focusItem(controller: CanvasController, card: Card, ids: string[], suffix = ""): MenuItem {
  const inFocus = controller.nowIds.includes(card.id);
  return {
    label: `${inFocus ? "Remove from Focus" : "Add to Focus"}${suffix}`,
    icon: "star",
    run: () => controller.setNow(ids, !inFocus),
  };
}

export function speedItem(controller: CanvasController, card: Card): MenuItem | false {
  const choices = controller.speedChoices(card.id).map(({ label, hours, current, speed }) => ({
    label,
    detail: shortTime(hours),
    checked: current,
    run: () => controller.setReadingSpeed(card.id, speed),
  }));
  return choices.length > 0 && { label: "Reading speed", icon: "hourglass", choices };
}

export function sizingItems(controller: CanvasController, card: Card, askHours: () => void): MenuSection {
  if (!canSetHours(card)) return [];
  return [
    { label: "Set hours…", icon: "size", run: askHours },
    canSizeToContent(card) && {
      label: "Size to content",
      icon: "text",
      run: () => void controller.sizeToContent(card.id),
    },
  ];
}
