import { openWith } from "../model/card-open";
import { openInDataFolder, openUrl, revealInDataFolder } from "../shell/opener";
import type { CanvasStage } from "./canvas-stage";

/** Hands the absolute path of a card's file to `use`, when the card has one on disk. */
export async function withCardFile(
  { controller, workspace }: CanvasStage,
  cardId: string,
  use: (path: string) => Promise<void>,
): Promise<void> {
  const card = controller.scene.cards.get(cardId);
  const path = card && (await workspace?.store.filePathOf(workspace.current.id, card));
  if (path) await use(path);
}

/** Opens the cards that belong to another program, and shows a card's file in its folder. */
export function followOpenRequests(canvas: CanvasStage): void {
  const { controller } = canvas;
  controller.onRevealCard((id) => void withCardFile(canvas, id, revealInDataFolder));
  controller.onOpenContent((id) => {
    const card = controller.scene.cards.get(id);
    const way = card && openWith(card);
    if (way === "browser" && card?.source.kind === "link") void openUrl(card.source.url);
    else if (way === "system") void withCardFile(canvas, id, openInDataFolder);
  });
}
