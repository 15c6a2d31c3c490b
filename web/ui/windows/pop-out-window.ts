import { emit, listen } from "../../shell/bridge";
import type { CardRef } from "../../store/card-refs";
import { decodeCover } from "../canvas/paint/cover-image";
import { el } from "../kit/dom";
import { loadFonts } from "../theme/fonts";
import { onThemeChange } from "../theme/theme-runtime";
import { PopOutController } from "./pop-out-controller";
import { PopOutTools } from "./pop-out-tools";
import { dragWindowBy, openReadingStore, reportToMainWindow, startSmallWindowLook } from "./small-window";
import { isPopOutCardMessage, type PopOutAction, windowEvents } from "./window-messages";

/** Starts the page of a card window. It reads the card's files itself, and gets the card from the main window. */
export async function PopOutWindow(root: HTMLElement, { canvasId, cardId }: CardRef): Promise<void> {
  startSmallWindowLook();
  const stage = root.appendChild(el("div", "stage is-pop-out"));
  const send = (action: PopOutAction) => void emit(windowEvents.popOutAction, { canvasId, cardId, action });
  const app = new PopOutController(stage, send);
  onThemeChange(app.invalidate);
  void loadFonts().then(app.invalidate);

  const store = await openReadingStore();
  app.setCoverLoader(async ({ cover }) => {
    const bytes = cover && (await store.readAsset(canvasId, cover));
    return bytes ? decodeCover(bytes) : undefined;
  });
  app.setTextLoader({
    content: (card) => store.readContent(canvasId, card),
    note: (_card, path) => store.readNote(canvasId, path),
    file: (card, reference) => store.contentFile(canvasId, card, reference),
  });

  const tools = new PopOutTools(stage, app, send);
  dragWindowBy(app.canvasElement);
  await listen(windowEvents.popOutCard, ({ payload }) => {
    if (!isPopOutCardMessage(payload)) return;
    app.show(payload);
    tools.show(payload);
  });
  await listen(windowEvents.popOutContent, () => app.reloadContent(cardId));
  await reportToMainWindow(send, windowEvents.popOutGone);
}
