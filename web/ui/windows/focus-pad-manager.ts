import type { ThemeSettings } from "../../model/settings";
import { emitTo, listen } from "../../shell/bridge";
import { ShellWindow } from "../../shell/windows";
import type { FocusModel } from "../../workspace/focus/focus-summary";
import type { FocusCorner, FocusPad } from "../focus/focus-corner";
import { PAD_START_SIZE } from "./focus-pad-size";
import { openSmallWindow } from "./open-small-window";
import { type FocusPadAction, type FocusPadMessage, isFocusPadAction, windowEvents } from "./window-messages";
import { type FocusPadRecord, FocusPadStore } from "./window-records";
import { FOCUS_PAD_LABEL, FOCUS_PAD_URL } from "./window-routes";

export interface FocusPadHooks {
  showMain(): Promise<void>;
  /** Leaves the progress view for the canvas. */
  showCanvas(): void;
  themeSettings(): ThemeSettings;
  /** The pad has been put back. */
  cameBack(): Promise<void>;
}

function report(work: Promise<void>): void {
  work.catch((error) => console.error(error));
}

/** The main window's side of the Focus pad. */
export class FocusPadManager implements FocusPad {
  private record: FocusPadRecord = { out: false, pinned: false };
  private readonly window = new ShellWindow(FOCUS_PAD_LABEL);

  constructor(
    private readonly page: FocusCorner,
    private readonly hooks: FocusPadHooks,
  ) {}

  get isOut(): boolean {
    return this.record.out;
  }

  async start(): Promise<void> {
    this.record = await FocusPadStore.read();
    await listen(windowEvents.padAction, ({ payload }) => {
      if (this.isOut && isFocusPadAction(payload)) report(this.handle(payload));
    });
    if (this.isOut) await this.open();
  }

  popOut(): void {
    if (this.isOut) return;
    this.save({ out: true });
    // The page moves into the pad rather than showing twice.
    this.page.hide();
    report(this.open());
  }

  putBack(): void {
    if (!this.isOut) return;
    this.save({ out: false });
    this.page.setDetached(false);
    this.page.show();
    report(this.close());
  }

  send(model: FocusModel): void {
    report(
      emitTo(FOCUS_PAD_LABEL, windowEvents.padModel, { model, pinned: this.record.pinned } satisfies FocusPadMessage),
    );
  }

  focus(): void {
    report(this.window.setFocus());
  }

  themeChanged(): void {
    if (this.isOut) report(emitTo(FOCUS_PAD_LABEL, windowEvents.theme, this.hooks.themeSettings()));
  }

  private save(changes: Partial<FocusPadRecord>): void {
    this.record = { ...this.record, ...changes };
    report(FocusPadStore.write(this.record));
  }

  private async open(): Promise<void> {
    this.page.setDetached(true);
    try {
      await openSmallWindow(FOCUS_PAD_LABEL, this.record, {
        url: FOCUS_PAD_URL,
        title: "Focus",
        ...PAD_START_SIZE,
        visible: false,
      });
    } catch (error) {
      console.error("The Focus pad's window could not open", error);
      this.page.setDetached(false);
    }
  }

  private async close(): Promise<void> {
    await emitTo(FOCUS_PAD_LABEL, windowEvents.padGone);
    await this.window.destroy();
    await this.hooks.cameBack();
  }

  private async handle(action: FocusPadAction): Promise<void> {
    const { hooks } = this;
    const { intents } = this.page;
    switch (action.kind) {
      case "ready":
        this.themeChanged();
        return this.page.resend();
      case "go":
        await hooks.showMain();
        hooks.showCanvas();
        return intents.go(action.key);
      case "remove":
      case "replace":
        return intents[action.kind](action.key);
      case "move":
        return intents.move(action.key, action.toIndex);
      case "endAsk":
        return intents.endAsk();
      case "openSettings":
        await hooks.showMain();
        return intents.openSettings();
      case "putBack":
        return this.putBack();
      case "pin":
        return this.save({ pinned: action.pinned });
      case "moved":
        return this.save({ x: action.x, y: action.y });
    }
  }
}
