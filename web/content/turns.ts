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

/** Lets input and painting in between two long steps. */
export function breathe(): Promise<void> {
  return new Promise((resume) => setTimeout(resume));
}
