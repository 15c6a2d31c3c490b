/**
 * What makes a drill random, and lets it be run again exactly: `DRILL_SEED` replays a run, `DRILL_LONG` asks for the
 * long form. The seed is printed before anything else, so a failure can be replayed from the output alone.
 */

export const IS_LONG = Boolean(process.env.DRILL_LONG);

/** Rounds of a drill: a few within `make test`, many when it is run by itself. */
export function rounds(short: number, long: number): number {
  return Number(process.env.DRILL_ROUNDS) || (IS_LONG ? long : short);
}

export interface Chance {
  readonly seed: number;
  /** In [0, 1). */
  next(): number;
  /** An integer in [from, to]. */
  between(from: number, to: number): number;
  pick<T>(items: readonly T[]): T;
  /** Items with weights: [item, weight] pairs. */
  weighted<T>(items: readonly (readonly [T, number])[]): T;
}

/** A small generator (mulberry32): the same seed gives the same run. */
export function chance(drill: string): Chance {
  const seed = Number(process.env.DRILL_SEED) || Math.floor(Math.random() * 2 ** 31);
  console.log(`${drill}: seed ${seed} (replay with DRILL_SEED=${seed})`);
  let state = seed >>> 0;
  const next = () => {
    state = (state + 0x6d2b79f5) >>> 0;
    let t = state;
    t = Math.imul(t ^ (t >>> 15), t | 1);
    t ^= t + Math.imul(t ^ (t >>> 7), t | 61);
    return ((t ^ (t >>> 14)) >>> 0) / 2 ** 32;
  };
  const between = (from: number, to: number) => from + Math.floor(next() * (to - from + 1));
  return {
    seed,
    next,
    between,
    pick: (items) => {
      const item = items[between(0, items.length - 1)];
      if (item === undefined) throw new Error("nothing to pick from");
      return item;
    },
    weighted: (items) => {
      let left = next() * items.reduce((sum, [, weight]) => sum + weight, 0);
      for (const [item, weight] of items) {
        left -= weight;
        if (left < 0) return item;
      }
      const last = items.at(-1);
      if (!last) throw new Error("nothing to pick from");
      return last[0];
    },
  };
}
