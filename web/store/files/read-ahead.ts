import type { FileAccess, FileBytes, StoredRecord } from "./file-access";
import { FOLDER_RECORD_BYTES } from "./json-files";

/** Another file access that can read files and folders before anyone asks for them. */
export interface ReadAheadFiles extends FileAccess {
  /** Starts reading the file for the reads with the same bound, and answers its text without handing it out. */
  readTextAhead(path: string, limit?: number): Promise<string | undefined>;
  /** Starts listing the folder for a later `list`, and answers the names without handing them out. */
  listAhead(folder: string): Promise<string[]>;
  /** Lists the folder ahead and starts reading every ".json" file in it, as `readAll` lists and reads them. */
  readAhead(folder: string): Promise<void>;
  /** Drops what was read ahead and not asked for. */
  forget(): void;
}

const isUnder = (path: string, changed: string) => changed === "" || path === changed || path.startsWith(`${changed}/`);

interface EarlyRead {
  limit: number | undefined;
  /** Read as a record, parsed on the way, rather than as text. */
  parsed: boolean;
  read: Promise<string | StoredRecord | undefined>;
  /** Handed to the first read only, as each of a folder's many records is. */
  once: boolean;
}

/**
 * A text or record is handed to a read of the same kind and bound: a folder's records and lists to the first read
 * only, so that they are not held once taken, and a single file to each read until `forget`, since the opening of a
 * canvas reads its ink and its Focus list twice. A change of a path forgets what was read of it, of a folder above it
 * and the list of the folder that holds it; a path once changed is not read ahead again. A read never sees an older
 * text or list than the disk.
 */
export function readingAhead(files: FileAccess): ReadAheadFiles {
  const reads = new Map<string, EarlyRead>();
  const lists = new Map<string, Promise<string[]>>();
  const changed: string[] = [];
  const wasChanged = (path: string) => changed.some((change) => isUnder(path, change));
  const listWasChanged = (folder: string) =>
    changed.some((change) => isUnder(folder, change) || isUnder(change, folder));
  const changing = <T>(path: string, change: () => Promise<T>): Promise<T> => {
    changed.push(path);
    for (const key of reads.keys()) if (isUnder(key, path)) reads.delete(key);
    for (const folder of lists.keys()) if (isUnder(folder, path) || isUnder(path, folder)) lists.delete(folder);
    return change();
  };
  /** Whoever takes a read sees its failure; one that nobody takes is no error. */
  const kept = <T>(read: Promise<T>): Promise<T> => {
    read.catch(() => {});
    return read;
  };

  /** The read of the path ahead with that bound and kind, handed out now. */
  const take = (path: string, limit: number | undefined, parsed: boolean) => {
    const early = reads.get(path);
    if (!early || early.limit !== limit || early.parsed !== parsed) return undefined;
    if (early.once) reads.delete(path);
    return early.read;
  };
  const readAhead = (path: string, limit: number | undefined, parsed: boolean, once: boolean) => {
    const early = reads.get(path);
    if (early && early.limit === limit && early.parsed === parsed) return early.read;
    const read: EarlyRead["read"] =
      parsed && files.readRecord ? files.readRecord(path, limit) : files.readText(path, limit);
    if (!wasChanged(path)) reads.set(path, { limit, parsed, read: kept(read), once });
    return read;
  };
  const { readRecord } = files;

  const access: ReadAheadFiles = {
    readText: (path, limit) =>
      (take(path, limit, false) as Promise<string | undefined> | undefined) ?? files.readText(path, limit),
    ...(readRecord && {
      readRecord: (path: string, limit?: number) =>
        (take(path, limit, true) as Promise<StoredRecord | undefined> | undefined) ??
        readRecord.call(files, path, limit),
    }),
    readBytes: (path) => files.readBytes(path),
    list: (folder) => {
      const early = lists.get(folder);
      if (!early) return files.list(folder);
      lists.delete(folder);
      return early;
    },
    exists: (path) => files.exists(path),
    isFolder: (path) => files.isFolder(path),
    locate: (path) => files.locate(path),
    writeText: (path, text) => changing(path, () => files.writeText(path, text)),
    appendText: (path, text) => changing(path, () => files.appendText(path, text)),
    writeBytes: (path, bytes: FileBytes) => changing(path, () => files.writeBytes(path, bytes)),
    remove: (path) => changing(path, () => files.remove(path)),
    readTextAhead: (path, limit) => readAhead(path, limit, false, false) as Promise<string | undefined>,
    listAhead(folder) {
      const early = lists.get(folder);
      if (early) return early;
      if (listWasChanged(folder)) return files.list(folder);
      const names = kept(files.list(folder));
      lists.set(folder, names);
      return names;
    },
    async readAhead(folder) {
      for (const name of await access.listAhead(folder)) {
        const path = `${folder}/${name}`;
        if (name.endsWith(".json") && !wasChanged(path))
          readAhead(path, FOLDER_RECORD_BYTES, readRecord !== undefined, true);
      }
    },
    forget: () => {
      reads.clear();
      lists.clear();
    },
  };
  if (files.damaged) access.damaged = (path) => files.damaged?.(path);
  return access;
}
