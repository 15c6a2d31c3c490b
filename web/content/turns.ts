/** Makes a gate through which at most `count` tasks run at once; the others wait in the order they came. */
export function takingTurns(count: number): <Value>(task: () => Promise<Value>) => Promise<Value> {
  const waiting: (() => void)[] = [];
  let free = count;
  return async (task) => {
    if (free > 0) free--;
    else await new Promise<void>((start) => waiting.push(start));
    try {
      return await task();
    } finally {
      const next = waiting.shift();
      if (next) next();
      else free++;
    }
  };
}

const LONGEST_STRETCH_MS = 12;

/** Makes a pause to await between the steps of a long job. It lets input and painting in about once a frame. */
export function makeBreather(): () => Promise<void> {
  let since = Number.NEGATIVE_INFINITY;
  return async () => {
    if (performance.now() - since < LONGEST_STRETCH_MS) return;
    await new Promise((resume) => setTimeout(resume));
    since = performance.now();
  };
}
