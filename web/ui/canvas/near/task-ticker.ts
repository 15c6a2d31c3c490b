import { loadMarkdownParser } from "../../kit/markdown/parser";

export interface TickedFile {
  read(): Promise<string | undefined>;
  write(text: string): unknown;
}

/** Ticks task boxes in stored texts one after another, and never in a text that the user has not seen. */
export class TaskTicker {
  private queue: Promise<unknown> = Promise.resolve();

  /** Answers the text that the file holds afterwards, or `seen` when the file cannot be read. */
  tick(taskIndex: number, seen: string, file: TickedFile): Promise<string> {
    const ticked = this.queue.then(() => tickIfUnchanged(taskIndex, seen, file));
    this.queue = ticked.catch(() => undefined);
    return ticked;
  }
}

async function tickIfUnchanged(taskIndex: number, seen: string, file: TickedFile): Promise<string> {
  const { toggleTask } = await loadMarkdownParser();
  const stored = await file.read().catch(() => undefined);
  if (stored !== seen) return stored ?? seen;
  const toggled = toggleTask(seen, taskIndex);
  if (toggled === undefined) return seen;
  await file.write(toggled);
  return toggled;
}
