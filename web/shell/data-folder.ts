/** Where the data folder is, and changing that. */
import { invoke, listen } from "./bridge";

export interface DataFolderStatus {
  path: string;
  isDefault: boolean;
  problem: "missing" | "unreadable" | null;
  /** An old folder that could not be deleted after a move. */
  leftBehind: string | null;
  /** What this start removed that a run which was ended in the middle of its work had left. */
  removedAtStart: RemovedAtStart | null;
}

export interface RemovedAtStart {
  /** The folder that a move by copying was cut short in, and its partial copy removed from. */
  partialCopy: string | null;
  /** Files that were being written, and never replaced what they were for. */
  temporaryFiles: number;
}

export type DataFolderChoice =
  | { kind: "cancelled" }
  | { kind: "current" }
  | { kind: "refused"; reason: string }
  /** `manifest` is the text of the folder's own `brindle.json`: null means that it holds no canvases. */
  | { kind: "chosen"; path: string; manifest: string | null };

interface DataFolderProgress {
  copiedBytes: number;
  totalBytes: number;
}

export function dataFolderStatus(): Promise<DataFolderStatus> {
  return invoke("data_folder");
}

/** Shows the folder picker. Nothing changes until the choice is applied. */
export function chooseDataFolder(): Promise<DataFolderChoice> {
  return invoke("choose_data_folder");
}

/** Only a move by copying reports progress. */
export async function applyDataFolderChoice(onProgress: (fraction: number) => void): Promise<DataFolderStatus> {
  const unlisten = await listen<DataFolderProgress>("data-folder-progress", ({ payload }) =>
    onProgress(payload.totalBytes === 0 ? 1 : payload.copiedBytes / payload.totalBytes),
  );
  try {
    return await invoke("apply_data_folder_choice");
  } finally {
    unlisten();
  }
}

export function useDefaultDataFolder(): Promise<DataFolderStatus> {
  return invoke("use_default_data_folder");
}
