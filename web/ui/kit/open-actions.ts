import type { Card } from "../../model/card";
import type { OpenWith } from "../../model/card-open";
import { browserUrl, openWith } from "../../model/card-open";
import { isShell } from "../../shell/bridge";
import type { IconName } from "./icons";

/** How each way of opening a card is shown on a key or in a menu. */
export const openActions: Record<OpenWith, { title: string; icon: IconName }> = {
  reader: { title: "Read in Brindle", icon: "book" },
  player: { title: "Play in Brindle", icon: "play" },
  browser: { title: "Open in browser", icon: "external" },
  system: { title: "Open in default app", icon: "file" },
};

/** How the card can be opened here: a default application is out of an ordinary browser's reach. */
export function offeredOpenWith(card: Card): OpenWith | undefined {
  const way = openWith(card);
  return way === "system" && !isShell() ? undefined : way;
}

/** The card's web address, when opening the card leads somewhere else. */
export function extraBrowserUrl(card: Card): string | undefined {
  return openWith(card) === "browser" ? undefined : browserUrl(card);
}
