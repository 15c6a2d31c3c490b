interface Lift {
  from: number;
  to: 0 | 1;
  startedMs: number;
  durationMs: number;
}

/** The speed is constant, so a half-raised card takes half the time to come down. */
function amountAt({ from, to, startedMs, durationMs }: Lift, nowMs: number): number {
  const travelled = durationMs > 0 ? Math.max(0, nowMs - startedMs) / durationMs : 1;
  if (travelled >= Math.abs(to - from)) return to;
  return to === 1 ? from + travelled : from - travelled;
}

/** How far each held card is raised, from 0 to 1. A card that was let go keeps its entry until it is down. */
export class LiftMotion {
  private readonly lifts = new Map<string, Lift>();

  get size(): number {
    return this.lifts.size;
  }

  has(id: string): boolean {
    return this.lifts.has(id);
  }

  amount(id: string, nowMs: number): number {
    const lift = this.lifts.get(id);
    return lift ? amountAt(lift, nowMs) : 0;
  }

  aim(held: ReadonlySet<string>, nowMs: number, durationMs: number): void {
    const start = (id: string, to: 0 | 1) => {
      if (this.lifts.get(id)?.to === to) return;
      this.lifts.set(id, { from: this.amount(id, nowMs), to, startedMs: nowMs, durationMs });
    };
    for (const id of held) start(id, 1);
    for (const id of this.lifts.keys()) if (!held.has(id)) start(id, 0);
  }

  /** Forgets the cards that are down, and answers whether any is still moving. */
  settle(nowMs: number): boolean {
    let moving = false;
    for (const [id, lift] of this.lifts) {
      if (amountAt(lift, nowMs) !== lift.to) moving = true;
      else if (lift.to === 0) this.lifts.delete(id);
    }
    return moving;
  }

  clear(): void {
    this.lifts.clear();
  }
}
