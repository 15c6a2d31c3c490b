import { setTimeout as sleep } from "node:timers/promises";

const POLL_MS = 25;
export const PATIENCE_MS = 20_000;

/** Polls until `probe` gives something truthy, and answers that. A probe that throws is tried again too. */
export async function until<T>(what: string, probe: () => T | Promise<T>): Promise<NonNullable<T>> {
  const deadline = Date.now() + PATIENCE_MS;
  for (let cause: unknown; ; await sleep(POLL_MS)) {
    try {
      const value = await probe();
      if (value) return value;
    } catch (error) {
      cause = error;
    }
    if (Date.now() > deadline) throw new Error(`Timed out waiting for ${what}`, { cause });
  }
}
