import { Listeners } from "../../../model/listeners";

export type NavigationKind = "pan" | "draw";

/** Whether a drag on an empty part of the canvas pans the view or draws a new card. */
export class NavigationMode {
  private mode: NavigationKind = "pan";
  private readonly listeners = new Listeners<[mode: NavigationKind]>();

  get current(): NavigationKind {
    return this.mode;
  }

  set(mode: NavigationKind): void {
    if (mode === this.mode) return;
    this.mode = mode;
    this.listeners.emit(mode);
  }

  release(): void {
    this.set("pan");
  }

  onChange(listener: (mode: NavigationKind) => void): () => void {
    return this.listeners.add(listener);
  }
}
