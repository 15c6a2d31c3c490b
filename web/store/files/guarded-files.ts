import type { FileAccess, FileBytes } from "./file-access";

/** Runs `write`, a change of the file at `path`, now, later or not at all. */
export type WriteGuard = (write: () => Promise<void>, path: string) => Promise<void>;

/** Another file access, with every change of a file passed through a guard. */
export function guardedFiles(files: FileAccess, guard: WriteGuard): FileAccess {
  const { readRecord } = files;
  return {
    readText: (path, limit) => files.readText(path, limit),
    ...(readRecord && { readRecord: (path, limit) => readRecord.call(files, path, limit) }),
    readBytes: (path) => files.readBytes(path),
    list: (folder) => files.list(folder),
    exists: (path) => files.exists(path),
    isFolder: (path) => files.isFolder(path),
    locate: (path) => files.locate(path),
    writeText: (path, text) => guard(() => files.writeText(path, text), path),
    appendText: (path, text) => guard(() => files.appendText(path, text), path),
    writeBytes: (path, bytes: FileBytes) => guard(() => files.writeBytes(path, bytes), path),
    remove: (path) => guard(() => files.remove(path), path),
  };
}
