/** Asks for one more frame once a gesture has rested long enough, and tells that frame that it is due. */
export class RestTimer {
  /** True from the end of the rest until `cancel`. */
  due = false;
  private timer: ReturnType<typeof setTimeout> | undefined;

  constructor(
    private readonly restMs: number,
    private readonly invalidate: () => void,
  ) {}

  /** Starts the rest again. */
  arm(): void {
    clearTimeout(this.timer);
    this.timer = setTimeout(() => {
      this.timer = undefined;
      this.due = true;
      this.invalidate();
    }, this.restMs);
  }

  cancel(): void {
    clearTimeout(this.timer);
    this.timer = undefined;
    this.due = false;
  }
}
