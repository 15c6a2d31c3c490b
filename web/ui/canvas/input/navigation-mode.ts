import { Listeners } from "../../../model/listeners";

export type Navigation = "pan" | "draw";

/** Whether a drag on an empty part of the canvas pans the view or draws a new card. */
export class NavigationMode {
  private mode: Navigation = "pan";
  private readonly listeners = new Listeners<[mode: Navigation]>();

  get current(): Navigation {
    return this.mode;
  }

  set(mode: Navigation): void {
    if (mode === this.mode) return;
    this.mode = mode;
    this.listeners.emit(mode);
  }

  release(): void {
    this.set("pan");
  }

  onChange(listener: (mode: Navigation) => void): () => void {
    return this.listeners.add(listener);
  }
}
