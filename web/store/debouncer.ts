/** Gathers the rapid changes of each key into one write, once that key has been quiet for the delay. */
export class Debouncer<T> {
  private readonly pending = new Map<string, { value: T; timer: ReturnType<typeof setTimeout> }>();

  constructor(
    private readonly delayMs: number,
    private readonly write: (value: T, key: string) => void,
  ) {}

  get isEmpty(): boolean {
    return this.pending.size === 0;
  }

  schedule(key: string, value: T): void {
    clearTimeout(this.pending.get(key)?.timer);
    this.pending.set(key, { value, timer: setTimeout(() => this.fire(key), this.delayMs) });
  }

  cancel(key: string): void {
    clearTimeout(this.pending.get(key)?.timer);
    this.pending.delete(key);
  }

  /** Writes the key's value now, when it has one. */
  fire(key: string): void {
    const waiting = this.pending.get(key);
    if (!waiting) return;
    this.cancel(key);
    this.write(waiting.value, key);
  }

  /** Writes the key's newer value now when one waits, and else the value given. */
  again(key: string, value: T): void {
    if (this.pending.has(key)) this.fire(key);
    else this.write(value, key);
  }

  /** Fires every key, in the order in which they were first scheduled. */
  flush(): void {
    for (const key of [...this.pending.keys()]) this.fire(key);
  }
}
