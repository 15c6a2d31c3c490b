import { errorText } from "../model/checks";
import { Listeners } from "../model/listeners";

/** How long a failed write waits before it is tried again, unless a flush or the window's focus comes first. */
export const RETRY_MS = 3000;
/** How often it is tried while the program waits to end. */
const ENDING_RETRY_MS = 250;

interface Failed {
  /** Tries the write once more; settles when that attempt has. */
  again(): Promise<void>;
  reason: string;
}

/**
 * The writes that failed and have not landed since. Each is kept under a key (one record, one file, one card's
 * chain of moves) and tried again until it lands, or until a newer write of the same key takes its place.
 */
export class UnsavedWrites {
  /** Told whenever the set of unsaved keys or the reason changes. */
  readonly changes = new Listeners();
  private readonly failed = new Map<string, Failed>();
  /** The number of the latest attempt of each key, so that an older attempt never overrules a newer one. */
  private readonly attempts = new Map<string, number>();
  private timer: ReturnType<typeof setTimeout> | undefined;
  private lastReason = "";

  constructor(private readonly onError: (error: unknown) => void = () => {}) {}

  get count(): number {
    return this.failed.size;
  }

  /** Why the last write failed, while anything is unsaved. */
  get reason(): string | undefined {
    return this.failed.size > 0 ? this.lastReason : undefined;
  }

  has(key: string): boolean {
    return this.failed.has(key);
  }

  /**
   * Writes now, in the place of any failed write of the key. A failure is passed on and kept: `again` (by default the
   * same operation) is tried later, unless a newer write of the key has started meanwhile.
   */
  async write(key: string, operation: () => Promise<void>, again?: () => Promise<void>): Promise<void> {
    const attempt = this.begin(key);
    const superseded = this.failed.get(key);
    if (superseded) superseded.again = async () => {};
    try {
      await operation();
      if (this.isLatest(key, attempt)) this.landed(key);
    } catch (error) {
      if (this.isLatest(key, attempt)) this.keep(key, error, again ?? (() => this.write(key, operation)));
      throw error;
    }
  }

  /**
   * For a step that must keep its place in a sequence: resolves only once the operation has landed. The first failure
   * is reported. `tried` hears the outcome of the first attempt, so that callers need not wait for the disk.
   */
  async untilLanded(key: string, operation: () => Promise<void>, tried: (landed: boolean) => void): Promise<void> {
    for (let first = true; ; first = false) {
      const attempt = this.begin(key);
      try {
        await operation();
        if (this.isLatest(key, attempt)) this.landed(key);
        if (first) tried(true);
        return;
      } catch (error) {
        let next = () => {};
        const again = new Promise<void>((resolve) => {
          next = resolve;
        });
        this.keep(key, error, async () => next());
        if (first) {
          this.onError(error);
          tried(false);
        }
        await again;
      }
    }
  }

  /** Tries every unsaved write once more, now; settles when those attempts have. Never fails. */
  async retry(): Promise<void> {
    clearTimeout(this.timer);
    this.timer = undefined;
    await Promise.all([...this.failed.values()].map((failed) => failed.again().catch(() => {})));
  }

  /** Tries the key's failed write again now, when there is one. */
  async retryOne(key: string): Promise<void> {
    await this.failed
      .get(key)
      ?.again()
      .catch(() => {});
  }

  /**
   * Keeps trying, more often, until everything has landed or `patienceMs` have passed: for the moments before the
   * program ends, when a disk that comes back at once may still take what it refused.
   */
  async beforeEnding(patienceMs: number): Promise<void> {
    const deadline = Date.now() + patienceMs;
    while (this.failed.size > 0 && Date.now() < deadline) {
      await this.retry();
      if (this.failed.size > 0) await new Promise((done) => setTimeout(done, ENDING_RETRY_MS));
    }
  }

  /** Nothing unsaved is tried again: the user chose to end without it. */
  giveUp(): void {
    clearTimeout(this.timer);
    this.timer = undefined;
    this.failed.clear();
    this.changes.emit();
  }

  /** The key's failed write is not tried again: what it would write is no longer wanted. */
  forget(key: string): void {
    this.attempts.delete(key);
    if (this.failed.delete(key)) this.changed();
  }

  private begin(key: string): number {
    const attempt = (this.attempts.get(key) ?? 0) + 1;
    this.attempts.set(key, attempt);
    return attempt;
  }

  private isLatest(key: string, attempt: number): boolean {
    return this.attempts.get(key) === attempt;
  }

  private landed(key: string): void {
    this.attempts.delete(key);
    if (this.failed.delete(key)) this.changed();
  }

  private keep(key: string, error: unknown, again: () => Promise<void>): void {
    this.failed.set(key, { again, reason: errorText(error) });
    this.lastReason = errorText(error);
    this.timer ??= setTimeout(() => void this.retry(), RETRY_MS);
    this.changes.emit();
  }

  private changed(): void {
    if (this.failed.size === 0) {
      clearTimeout(this.timer);
      this.timer = undefined;
    }
    this.changes.emit();
  }
}
