import { PendingWork } from "../store/pending-work";

/** Every write to the data folder passes here. While it is closed they wait, in their order, until it opens again. */
export class WriteGate {
  private readonly writes = new PendingWork();
  private held: (() => void)[] | undefined;

  get isClosed(): boolean {
    return this.held !== undefined;
  }

  async pass(write: () => Promise<void>): Promise<void> {
    const { held } = this;
    if (held) await new Promise<void>((release) => held.push(release));
    await this.writes.add(write());
  }

  /** Waits until nothing is being written. */
  async drained(): Promise<void> {
    while (!this.writes.isIdle) await this.writes.current();
  }

  close(): void {
    this.held ??= [];
  }

  open(): void {
    const held = this.held ?? [];
    this.held = undefined;
    for (const release of held) release();
  }
}
