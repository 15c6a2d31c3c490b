import { emit, listen } from "../../shell/bridge";
import { currentWindow } from "../../shell/windows";
import { FocusPage } from "../focus/focus-page";
import { el } from "../kit/dom";
import { makeCloseButton, makeIconButton } from "../kit/keys";
import { loadFonts } from "../theme/fonts";
import { PAD_PADDING_PX } from "./focus-pad-size";
import { dragWindowBy, openReadingStore, Pin, reportToMainWindow, startSmallWindowLook } from "./small-window";
import { type FocusPadAction, isFocusPadMessage, windowEvents } from "./window-messages";

const { top, side, bottom } = PAD_PADDING_PX;

function send(action: FocusPadAction): void {
  void emit(windowEvents.padAction, action);
}

function fitWindowTo({ offsetWidth, offsetHeight }: HTMLElement): Promise<void> {
  return currentWindow().setSize(offsetWidth + 2 * side, offsetHeight + top + bottom);
}

/** Starts the page of the Focus pad. Its window stays hidden until it has a list to show and the size for it. */
export async function FocusPadWindow(root: HTMLElement): Promise<void> {
  startSmallWindowLook();
  const [store] = await Promise.all([openReadingStore(), loadFonts()]);
  const pinKey = makeIconButton("Keep on top", "pin", () => pin.toggle());
  const pin = new Pin(pinKey, send);
  const page = new FocusPage(
    {
      coverBytes: async ({ cover }, canvasId) => (cover ? store.readAsset(canvasId, cover) : undefined),
      go: (key) => send({ kind: "go", key }),
      remove: (key) => send({ kind: "remove", key }),
      move: (key, toIndex) => send({ kind: "move", key, toIndex }),
      replace: (key) => send({ kind: "replace", key }),
      endAsk: () => send({ kind: "endAsk" }),
      openSettings: () => send({ kind: "openSettings" }),
    },
    [pinKey, makeCloseButton("Put back in the app", () => send({ kind: "putBack" }))],
  );
  const stage = root.appendChild(el("div", "focus-pad-stage", page.element));
  stage.style.padding = `${top}px ${side}px ${bottom}px`;
  dragWindowBy(page.element, ".now-list, button");
  new ResizeObserver(() => void fitWindowTo(page.element)).observe(page.element);

  let asking = false;
  let shown = false;
  await listen(windowEvents.padModel, ({ payload }) => {
    if (!isFocusPadMessage(payload)) return;
    page.render(payload.model);
    if (payload.model.asking && !asking) page.focusAsk();
    asking = Boolean(payload.model.asking);
    pin.show(payload.pinned);
    // A hidden window gets no frames, so the resize observer cannot be the one to show it.
    if (!shown) void fitWindowTo(page.element).then(() => currentWindow().show());
    shown = true;
  });
  window.addEventListener("blur", () => asking && send({ kind: "endAsk" }));
  await reportToMainWindow(send, windowEvents.padGone);
}
