/** The reader as the keyboard sees it. An operation that answers a boolean says whether it took the key. */
export interface KeyboardReader {
  readonly isOpen: boolean;
  undo(): void;
  redo(): void;
  escape(): void;
  togglePlayback(): boolean;
  stepAttachment(step: 1 | -1): boolean;
  turnPage(step: 1 | -1, byArrow: boolean): boolean;
  toggleAttachments(): void;
}

export const hasCommandKey = (event: KeyboardEvent): boolean => event.ctrlKey || event.metaKey;

export const isPlainKey = (event: KeyboardEvent): boolean => !hasCommandKey(event) && !event.altKey;

export function historyKey(event: KeyboardEvent): "undo" | "redo" | undefined {
  if (!hasCommandKey(event) || event.altKey) return undefined;
  const key = event.key.toLowerCase();
  if (key === "z") return event.shiftKey ? "redo" : "undo";
  return key === "y" ? "redo" : undefined;
}

/** Answers whether the reader took the key. */
export function handleReaderKey(event: KeyboardEvent, reader: KeyboardReader): boolean {
  const direction = historyKey(event);
  if (direction) reader[direction]();
  else if (event.key === "Escape") reader.escape();
  else if (event.key === "g" && isPlainKey(event)) reader.toggleAttachments();
  else return turn(event, reader);
  return true;
}

function turn({ key, shiftKey }: KeyboardEvent, reader: KeyboardReader): boolean {
  switch (key) {
    case " ":
      return reader.togglePlayback() || reader.turnPage(shiftKey ? -1 : 1, false);
    case "ArrowLeft":
    case "ArrowRight": {
      const step = key === "ArrowLeft" ? -1 : 1;
      return reader.stepAttachment(step) || reader.turnPage(step, true);
    }
    case "PageUp":
    case "PageDown":
      return reader.turnPage(key === "PageUp" ? -1 : 1, false);
    default:
      return false;
  }
}
