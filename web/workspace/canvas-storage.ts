import type { Card } from "../model/card";
import type { CanvasAutosave } from "../store/autosave";
import type { DataStore } from "../store/data-store";
import type { StoredCanvas } from "./canvas-port";

export type CoverDecoder = (bytes: Uint8Array, path: string) => Promise<CanvasImageSource | undefined>;

/** Lets the canvas read from the data folder. No read starts while a card's files are on the move. */
export function connectLoaders(
  app: StoredCanvas,
  store: DataStore,
  autosave: () => CanvasAutosave,
  decodeCover: CoverDecoder,
): void {
  async function read<T>(reading: (canvasId: string, writer: CanvasAutosave) => Promise<T> | T): Promise<T> {
    const writer = autosave();
    await writer.settled();
    return reading(writer.canvasId, writer);
  }
  async function loadCover(canvasId: string, { cover }: Card) {
    const bytes = cover && (await store.readAsset(canvasId, cover));
    return bytes ? decodeCover(bytes, cover) : undefined;
  }
  app.setCoverLoader((card) => read((canvasId) => loadCover(canvasId, card)));
  app.setTextLoader({
    content: (card) =>
      read((canvasId, writer) => writer.unwrittenContent(card.id) ?? store.readContent(canvasId, card)),
    note: (_card, path) => read((canvasId, writer) => writer.unwrittenNote(path) ?? store.readNote(canvasId, path)),
    file: (card, reference) => read((canvasId) => store.contentFile(canvasId, card, reference)),
  });
  app.setMediaLoader((card) => read((canvasId) => store.playableFile(canvasId, card)));
  app.setFileServer((path) => read((canvasId) => store.serveFile(canvasId, path)));
}

/** Hands the canvas's changes to the autosave of the moment. */
export function connectAutosave(app: StoredCanvas, autosave: () => CanvasAutosave): void {
  app.onCardChange((card) => autosave().cardChanged(card));
  app.onCardRemove((card, removal) =>
    removal.to === "archive" ? autosave().cardArchived(card, removal.group) : autosave().cardRemoved(card),
  );
  app.onCardRestore((card, from) =>
    from === "archive" ? autosave().cardUnarchived(card) : autosave().cardRestored(card),
  );
  app.onCardPurge((cardId) => autosave().cardPurged(cardId));
  app.onAttachmentPurge((paths) => autosave().attachmentsPurged(paths));
  app.onContentChange((card, text) => autosave().contentChanged(card, text));
  app.onNoteChange((path, text) => autosave().noteChanged(path, text));
  app.onNowChange((cardIds, persist) => persist && autosave().nowChanged([...cardIds]));
  app.onInkChange((ink) => autosave().inkChanged(ink));
  app.onCameraChange((camera) => autosave().cameraChanged(camera));
}
