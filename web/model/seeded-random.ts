/** A Mulberry32 stream: the same seed always gives the same numbers. */
export class SeededRandom {
  private state: number;

  constructor(seed: number) {
    this.state = seed >>> 0;
  }

  /** A fraction in [0, 1). */
  draw(): number {
    this.state = (this.state + 1831565813) >>> 0;
    let mixed = Math.imul(this.state ^ (this.state >>> 15), this.state | 1);
    mixed ^= mixed + Math.imul(mixed ^ (mixed >>> 7), mixed | 61);
    return ((mixed ^ (mixed >>> 14)) >>> 0) / 2 ** 32;
  }

  between(low: number, high: number): number {
    return low + this.draw() * (high - low);
  }

  wholeBetween(low: number, high: number): number {
    return Math.round(this.between(low, high));
  }

  pick<T>(list: readonly T[]): T {
    const picked = list[Math.floor(this.draw() * list.length)];
    if (picked === undefined) throw new Error("pick from an empty list");
    return picked;
  }
}
