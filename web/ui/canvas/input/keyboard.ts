import { ZOOM_STEP } from "../../../model/camera";
import { isMac, isShell } from "../../../shell/bridge";
import { isTypingTarget } from "../../kit/dom";
import type { CanvasController } from "../controller/canvas-controller";
import type { NavigationMode } from "./navigation-mode";
import type { KeyboardReader } from "./reader-keys";
import { handleReaderKey, hasCommandKey, historyKey, isPlainKey } from "./reader-keys";

const SPACE_TAP_MS = 250;

interface Closable {
  readonly isOpen: boolean;
  close(): void;
}

/** What the keys act on besides the canvas. */
export interface KeyboardTargets {
  navigation: Pick<NavigationMode, "current" | "release">;
  composer: { start(): void };
  deleteConfirm: { ask(ids: string[], currentId: string): void };
  search?: { open(): void };
  index?: { toggle(): void };
  archive?: Closable & { holds(target: EventTarget | null): boolean };
  settings?: Closable & { toggle(): void };
  reader?: KeyboardReader;
  progress?: { readonly isOpen: boolean; handleKey(event: KeyboardEvent): void };
  ink?: { handleKey(event: KeyboardEvent): boolean };
  /** A menu open over the canvas, whose items go stale once a key has acted elsewhere. */
  menu?: { close(): void };
}

/** The window's one key handler. The topmost open panel gets the key, else the canvas; text fields keep theirs. */
export class Keyboard {
  private spacePressedMs: number | undefined;

  constructor(
    private readonly controller: CanvasController,
    private readonly targets: KeyboardTargets,
  ) {
    window.addEventListener("keydown", (event) => {
      this.noteSpacePress(event);
      const taken = this.route(event);
      if (taken) this.targets.menu?.close();
      if (taken || isBareAlt(event)) event.preventDefault();
    });
    window.addEventListener("keyup", (event) => {
      if (event.key === " ") this.finishSpaceTap();
      if (isBareAlt(event)) event.preventDefault();
    });
    window.addEventListener("pointerdown", () => this.forgetSpacePress(), true);
  }

  /** Answers whether the key was taken. */
  private route(event: KeyboardEvent): boolean {
    const { settings, progress, archive, reader, search } = this.targets;
    const { key } = event;
    const typing = isTypingTarget(event);
    if (hasCommandKey(event) && !event.altKey && key === ",") return run(() => settings?.toggle());
    if (settings?.isOpen) return key === "Escape" && run(() => settings.close());
    if (progress?.isOpen && !reader?.isOpen) {
      if (!typing) progress.handleKey(event);
      return false;
    }
    if (archive?.isOpen) {
      if (key === "Escape" && !typing) return run(() => archive.close());
      // The archive's buttons keep the keys that press them; every other key goes on to search, undo and the canvas.
      if ((key === "Enter" || key === " ") && archive.holds(event.target)) return false;
    }
    if (reader?.isOpen) return !typing && handleReaderKey(event, reader);
    if ((hasCommandKey(event) && key === "k") || (key === "/" && !typing)) return run(() => search?.open());
    if (typing) return false;
    return isPlainKey(event) ? this.plainKey(event) : this.commandKey(event);
  }

  private commandKey(event: KeyboardEvent): boolean {
    const direction = historyKey(event);
    if (direction) return run(() => this.controller[direction]());
    return !event.altKey && event.key.toLowerCase() === "a" && run(() => this.controller.selectAll());
  }

  private plainKey(event: KeyboardEvent): boolean {
    const { controller } = this;
    const { ink, navigation, composer, index } = this.targets;
    if (ink?.handleKey(event)) return true;
    switch (event.key) {
      case "Escape":
        return run(() => (navigation.current === "draw" ? navigation.release() : controller.select(null)));
      case "f":
      case "0":
        return run(() => controller.fitAll());
      case "=":
      case "+":
        return run(() => controller.zoomBy(ZOOM_STEP));
      case "-":
        return run(() => controller.zoomBy(1 / ZOOM_STEP));
      case "Enter":
        return run(() => controller.selectedId && controller.openCard(controller.selectedId, "content"));
      case "n":
        return run(() => composer.start());
      case "i":
        return run(() => index?.toggle());
      case "Delete":
      case "Backspace":
        return run(() => this.askToDelete());
      default:
        return false;
    }
  }

  private askToDelete(): void {
    const { selectedId, selectedIds } = this.controller;
    if (selectedId === null) return;
    // A card that was just added is current without being selected, and what is selected is then not what is meant.
    this.targets.deleteConfirm.ask(selectedIds.has(selectedId) ? [...selectedIds] : [selectedId], selectedId);
  }

  private noteSpacePress(event: KeyboardEvent): void {
    if (event.key !== " " || event.repeat || isTypingTarget(event) || this.targets.reader?.isOpen) return;
    this.spacePressedMs = performance.now();
  }

  private forgetSpacePress(): void {
    this.spacePressedMs = undefined;
  }

  /** A tap fits the current card; a longer hold was meant for panning. */
  private finishSpaceTap(): void {
    const tapped = this.spacePressedMs !== undefined && performance.now() - this.spacePressedMs < SPACE_TAP_MS;
    const { selectedId } = this.controller;
    this.forgetSpacePress();
    if (tapped && selectedId !== null && !this.targets.reader?.isOpen) this.controller.fitCard(selectedId);
  }
}

/** Runs what a key stands for; the key then counts as taken, even when it found nothing to act on. */
function run(action: () => unknown): true {
  action();
  return true;
}

/** Left alone, a bare Alt may move the focus to a window menu. */
function isBareAlt(event: KeyboardEvent): boolean {
  return event.key === "Alt" && !event.ctrlKey && !event.shiftKey && isShell() && !isMac();
}
