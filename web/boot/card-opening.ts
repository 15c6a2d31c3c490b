import { documentPath, openWith } from "../model/card-open";
import { defaultSettings } from "../model/settings";
import { openInDataFolder, openUrl, revealInDataFolder } from "../shell/opener";
import { ReaderPanel } from "../ui/reader/reader-panel";
import type { CanvasStage } from "./canvas-stage";

/** Hands the absolute path of a card's file to `use`, when the card has one on disk. */
async function withCardFile(
  { controller, workspace }: CanvasStage,
  cardId: string,
  use: (path: string) => Promise<void>,
): Promise<void> {
  const card = controller.scene.cards.get(cardId);
  const path = card && (await workspace?.store.filePathOf(workspace.current.id, card));
  if (path) await use(path);
}

/** The full view of a card, and with it every way of opening one. */
export function buildReader(canvas: CanvasStage): ReaderPanel {
  const { stage, controller } = canvas;
  const settings = () => canvas.workspace?.settings ?? defaultSettings;
  const reader = new ReaderPanel(stage, controller, {
    coverBytes: async ({ cover }) =>
      cover ? canvas.workspace?.store.readAsset(canvas.workspace.current.id, cover) : undefined,
    makeCard: (cardId, attachmentId) => canvas.workspace?.makeCardFromAttachment(cardId, attachmentId),
    rates: () => settings().rates,
    openFile: (id) => void withCardFile(canvas, id, openInDataFolder),
    bookView: () => settings().bookView,
    setBookView: (bookView) => canvas.workspace?.updateSettings({ bookView }),
  });
  controller.onCardChange((card) => reader.cardChanged(card));
  controller.onCardRemove(({ id }) => reader.cardRemoved(id));
  controller.onFinishPending(() => reader.close());
  window.addEventListener("focus", () => reader.reload());
  followOpenRequests(canvas, reader);
  return reader;
}

function followOpenRequests(canvas: CanvasStage, reader: ReaderPanel): void {
  const { controller } = canvas;
  controller.onOpenCard((id, face, newNote) => reader.open(id, face, newNote));
  controller.onRevealCard((id) => void withCardFile(canvas, id, revealInDataFolder));
  controller.onOpenContent((id) => {
    const card = controller.scene.cards.get(id);
    if (!card) return;
    const way = openWith(card);
    if (way === "browser" && card.source.kind === "link") void openUrl(card.source.url);
    else if (way === "system") reader.hooks.openFile(id);
    else reader.open(id, documentPath(card) ? "read" : "content");
  });
}
