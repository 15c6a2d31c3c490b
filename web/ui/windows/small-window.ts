/** What a card window and the Focus pad have in common, on their own side. */
import { isRecord } from "../../model/checks";
import { readTheme } from "../../model/settings";
import { invoke, listen } from "../../shell/bridge";
import { currentWindow } from "../../shell/windows";
import { DataStore } from "../../store/data-store";
import { DataFolderFiles } from "../../store/files/data-folder-files";
import { nameControl, setKeyActive } from "../kit/keys";
import { startPointers } from "../theme/pointers";
import { setThemeSettings, startTheme } from "../theme/theme-runtime";
import { type WindowAction, windowEvents } from "./window-messages";

const MOVE_REPORT_DELAY_MS = 300;

type Send = (action: WindowAction) => void;

export function startSmallWindowLook(): void {
  startTheme();
  startPointers();
  document.documentElement.classList.add("pop-out");
}

/** For reading only: the shell refuses every write from a small window. */
export async function openReadingStore(): Promise<DataStore> {
  const { path } = await invoke<{ path: string }>("data_folder");
  return new DataStore(new DataFolderFiles(path));
}

/** Lets a press of the main button on the element drag the window, except on what `ignored` selects. */
export function dragWindowBy(element: HTMLElement, ignored?: string): void {
  element.addEventListener("pointerdown", ({ button, target }) => {
    if (button !== 0 || (ignored && target instanceof Element && target.closest(ignored))) return;
    void currentWindow().startDragging();
  });
}

/** The "Keep on top" state of this window and the key that shows it. */
export class Pin {
  private pinned = false;

  constructor(
    private readonly key: HTMLElement,
    private readonly send: Send,
  ) {
    this.show(false);
  }

  get actionLabel(): string {
    return this.pinned ? "Let windows cover it" : "Keep on top";
  }

  show(pinned: boolean): void {
    this.pinned = pinned;
    setKeyActive(nameControl(this.key, this.actionLabel), pinned);
  }

  toggle(): void {
    this.show(!this.pinned);
    void currentWindow().setAlwaysOnTop(this.pinned);
    this.send({ kind: "pin", pinned: this.pinned });
  }
}

/** Follows the main window's orders, reports this window's moves and close requests, and then says that it is ready. */
export async function reportToMainWindow(send: Send, goneEvent: string): Promise<void> {
  const own = currentWindow();
  let moveTimer: ReturnType<typeof setTimeout> | undefined;
  await listen(goneEvent, () => void own.destroy());
  await listen(windowEvents.theme, ({ payload }) => isRecord(payload) && setThemeSettings(readTheme(payload)));
  await own.onMoved(({ x, y }) => {
    clearTimeout(moveTimer);
    moveTimer = setTimeout(() => send({ kind: "moved", x: Math.round(x), y: Math.round(y) }), MOVE_REPORT_DELAY_MS);
  });
  await own.onCloseRequested((request) => {
    request.preventDefault();
    send({ kind: "putBack" });
  });
  send({ kind: "ready" });
}
