import type { FocusModel } from "../../workspace/focus/focus-summary";
import { type Child, el } from "../kit/dom";
import { makeButton } from "../kit/keys";
import type { FocusIntents } from "./focus-intents";

type Asking = NonNullable<FocusModel["asking"]>;

/** A title is set apart, so that one written from right to left keeps its own order inside the sentence. */
function questionText({ room, replacing }: Asking): Child[] {
  if (replacing) {
    const title = el("bdi", "", replacing.title || "this card");
    return ["Focus is full. Select a card to remove from Focus to make room for “", title, "”."];
  }
  if (room === 0) return ["Focus is full. Remove cards from Focus or raise the limit in Settings."];
  return [
    `You can add ${room} more ${room === 1 ? "card" : "cards"}. Select fewer cards or raise the limit in Settings.`,
  ];
}

/** The text and the keys of the "Focus is full" question. */
export function makeQuestion(asking: Asking, intents: Pick<FocusIntents, "endAsk" | "openSettings">): HTMLElement[] {
  const key = (label: string, then?: () => void) =>
    makeButton(
      "flat now-ask-key",
      () => {
        intents.endAsk();
        then?.();
      },
      label,
    );
  const keys = asking.replacing ? [key("Cancel")] : [key("Settings", () => intents.openSettings()), key("OK")];
  return [el("span", "now-ask-text", ...questionText(asking)), el("span", "now-ask-actions", ...keys)];
}
