/** Work that was started and that somebody may have to wait for. Its failures are its starter's business. */
export class PendingWork {
  private readonly running = new Set<Promise<void>>();

  get isIdle(): boolean {
    return this.running.size === 0;
  }

  add<T>(work: Promise<T>): Promise<T> {
    const forget = () => void this.running.delete(ended);
    const ended: Promise<void> = work.then(forget, forget);
    this.running.add(ended);
    return work;
  }

  /** Waits for what is under way now, not for what starts later. Never fails. */
  async current(): Promise<void> {
    await Promise.all(this.running);
  }
}

/** Runs the operations of one key strictly one after another, whether or not they fail. */
export class KeyedQueue {
  private readonly tails = new Map<string, Promise<void>>();

  run<T>(key: string, operation: () => Promise<T>): Promise<T> {
    const result = this.tails.get(key)?.then(operation) ?? operation();
    const release = () => {
      if (this.tails.get(key) === tail) this.tails.delete(key);
    };
    const tail: Promise<void> = result.then(release, release);
    this.tails.set(key, tail);
    return result;
  }

  /** Waits for what is queued now. Never fails. */
  async current(): Promise<void> {
    await Promise.all(this.tails.values());
  }
}
