/** Paints at most once per display frame, and only after something asked for it. */
export class FrameLoop {
  private pending: number | undefined;

  constructor(private readonly onFrame: (timeMs: number) => void) {}

  invalidate(): void {
    this.pending ??= requestAnimationFrame((timeMs) => {
      this.pending = undefined;
      this.onFrame(timeMs);
    });
  }

  /** Paints at once, in place of a pending frame: a resized canvas is blank until it is painted. */
  runNow(): void {
    if (this.pending !== undefined) cancelAnimationFrame(this.pending);
    this.pending = undefined;
    this.onFrame(performance.now());
  }
}
