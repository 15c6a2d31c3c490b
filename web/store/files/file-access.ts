import type { StoredRecord } from "../../shell/read-files";
import type { LocatedFile } from "../loaders";

export type { StoredRecord };

/** Whether a read failed for what the file is (too large for its kind, or not a regular file), not for a moment's trouble. */
export function isDamagedFile(error: unknown): boolean {
  return /^(not a regular file|the file is too large to read)/.test(String(error));
}

/** A `Blob` stands for a file that may be too large to hold in memory. */
export type FileBytes = Uint8Array | Blob;

/** The files of one data folder, by "/"-separated paths relative to its root. The empty path is the root. */
export interface FileAccess {
  /** Nothing when the file does not exist. A file of more than `limit` bytes may fail to read, as damaged. */
  readText(path: string, limit?: number): Promise<string | undefined>;
  /** Like `readText`, where an access can parse a record on the way: the many records of a folder are parsed once. */
  readRecord?(path: string, limit?: number): Promise<StoredRecord | undefined>;
  writeText(path: string, text: string): Promise<void>;
  appendText(path: string, text: string): Promise<void>;
  readBytes(path: string): Promise<Uint8Array | undefined>;
  writeBytes(path: string, bytes: FileBytes): Promise<void>;
  /** The sorted names of a folder's direct entries; none when there is no such folder. */
  list(folder: string): Promise<string[]>;
  /** Removes a file, or a folder with everything under it. An absent path is no error. */
  remove(path: string): Promise<void>;
  exists(path: string): Promise<boolean>;
  isFolder(path: string): Promise<boolean>;
  /** Nothing when this access cannot serve files by address. */
  locate(path: string): Promise<LocatedFile | undefined>;
  /** Told of a stored file that could not be read, which an access may keep before it is replaced. */
  damaged?(path: string): void;
}
