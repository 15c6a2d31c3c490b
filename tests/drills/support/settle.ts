import { setTimeout as sleep } from "node:timers/promises";
import { snapshot } from "./records";

/** Longer than the autosave's longest wait (the view's, a second) and a write. */
export const REST_MS = 1_300;
const LOOK_MS = 100;

/**
 * The files of a folder once they have stopped changing for `REST_MS`: what the program has saved when it is at rest.
 * Gives up, with the last look, after `patience` ms.
 */
export async function settled(
  folder: string,
  keep: (path: string) => boolean = () => true,
  patience = 20_000,
): Promise<Map<string, string>> {
  const deadline = Date.now() + patience;
  let last = snapshot(folder, keep);
  let since = Date.now();
  while (Date.now() - since < REST_MS && Date.now() < deadline) {
    await sleep(LOOK_MS);
    const now = snapshot(folder, keep);
    if (JSON.stringify([...now]) !== JSON.stringify([...last])) [last, since] = [now, Date.now()];
  }
  return last;
}
