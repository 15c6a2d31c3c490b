import { errorText, isRecord, parseJson } from "../model/checks";
import { defaultSettings, readSettings, type Settings } from "../model/settings";
import { type CardRef, readCardRefs } from "./card-refs";

const FORMAT_VERSION = 2;

export interface Manifest {
  formatVersion: number;
  createdAt: string;
  lastOpenedCanvasId?: string;
  settings: Settings;
  /** The one order of the Focus lists of all canvases; absent when empty. */
  focusOrder?: CardRef[];
}

/** A folder that this version must not open, because writing to it could damage it. */
export class FolderRefused extends Error {
  override name = "FolderRefused";

  constructor(
    readonly title: string,
    readonly detail: string,
  ) {
    super(`${title}. ${detail}`);
  }
}

export function olderFormatRefusal(): FolderRefused {
  return new FolderRefused(
    "This folder uses an older data format",
    "This version of Brindle can't open these canvases. To start with an empty canvas, move the contents of the data folder together to another folder, then restart Brindle.",
  );
}

export function newManifest(now: Date): Manifest {
  return { formatVersion: FORMAT_VERSION, createdAt: now.toISOString(), settings: defaultSettings };
}

/** Fails with `FolderRefused` for a newer format, whatever else the record holds. */
export function readManifest(value: unknown): Manifest | undefined {
  if (!isRecord(value) || typeof value.formatVersion !== "number") return undefined;
  const { formatVersion, createdAt, lastOpenedCanvasId } = value;
  if (formatVersion > FORMAT_VERSION) {
    throw new FolderRefused(
      "This folder needs a newer version of Brindle",
      `Update Brindle, then reopen this folder. Data format: ${formatVersion}.`,
    );
  }
  if (typeof createdAt !== "string") return undefined;
  const focusOrder = readCardRefs(value.focusOrder);
  return {
    formatVersion,
    createdAt,
    ...(typeof lastOpenedCanvasId === "string" && { lastOpenedCanvasId }),
    settings: readSettings(value.settings),
    ...(focusOrder.length > 0 && { focusOrder }),
  };
}

/**
 * Why a folder with this manifest text must not be opened; nothing when it may be. A manifest that this version can't
 * read is refused too: opening the folder would write a new one over it.
 */
export function manifestRefusal(text: string): string | undefined {
  try {
    return readManifest(parseJson(text))
      ? undefined
      : "This folder's brindle.json can't be read. Choose another folder.";
  } catch (error) {
    if (error instanceof FolderRefused) return `${error.title}.`;
    return errorText(error);
  }
}
