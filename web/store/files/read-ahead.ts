import type { FileAccess, FileBytes } from "./file-access";
import { FOLDER_RECORD_BYTES } from "./json-files";

/** Another file access that can read the records of a folder before anyone asks for them. */
export interface ReadAheadFiles extends FileAccess {
  /** Starts reading every ".json" file of the folder, as `readAll` reads them. */
  readAhead(folder: string): Promise<void>;
  /** Drops what was read ahead and not asked for. */
  forget(): void;
}

const isUnder = (path: string, changed: string) => changed === "" || path === changed || path.startsWith(`${changed}/`);

/**
 * Each text read ahead is handed out once, to a read with the bound of a folder's records, and forgotten then. A
 * change of its path, or of a folder above it, forgets it as well, and a path once changed is not read ahead again:
 * a read never sees an older text than the disk.
 */
export function readingAhead(files: FileAccess): ReadAheadFiles {
  const early = new Map<string, Promise<string | undefined>>();
  const changed: string[] = [];
  const changing = <T>(path: string, change: () => Promise<T>): Promise<T> => {
    changed.push(path);
    for (const key of early.keys()) if (isUnder(key, path)) early.delete(key);
    return change();
  };

  const access: ReadAheadFiles = {
    readText: (path, limit) => {
      const text = limit === FOLDER_RECORD_BYTES ? early.get(path) : undefined;
      if (!text) return files.readText(path, limit);
      early.delete(path);
      return text;
    },
    readBytes: (path) => files.readBytes(path),
    list: (folder) => files.list(folder),
    exists: (path) => files.exists(path),
    isFolder: (path) => files.isFolder(path),
    locate: (path) => files.locate(path),
    writeText: (path, text) => changing(path, () => files.writeText(path, text)),
    appendText: (path, text) => changing(path, () => files.appendText(path, text)),
    writeBytes: (path, bytes: FileBytes) => changing(path, () => files.writeBytes(path, bytes)),
    remove: (path) => changing(path, () => files.remove(path)),
    async readAhead(folder) {
      for (const name of await files.list(folder)) {
        const path = `${folder}/${name}`;
        if (!name.endsWith(".json") || early.has(path) || changed.some((change) => isUnder(path, change))) continue;
        const text = files.readText(path, FOLDER_RECORD_BYTES);
        // Whoever takes it sees the failure; one that nobody takes is no error.
        text.catch(() => {});
        early.set(path, text);
      }
    },
    forget: () => early.clear(),
  };
  if (files.damaged) access.damaged = (path) => files.damaged?.(path);
  return access;
}
