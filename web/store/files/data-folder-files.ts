import { errorText } from "../../model/checks";
import { assetUrl, exists, readDir, readFile, readRecordFile, readTextFile } from "../../shell/read-files";
import { appendDataText, removeDataPath, writeDataBytes, writeDataText } from "../../shell/write-files";
import type { LocatedFile } from "../loaders";
import type { FileAccess, FileBytes, StoredRecord } from "./file-access";
import { joinPath } from "./paths";

/** "Not a directory" is what a file gives where a folder is expected: the thing asked for is absent all the same. */
export function isNotFound(error: unknown): boolean {
  const text = errorText(error);
  return /no such file|cannot find the (file|path)|os error 2\b|not found|not a directory/i.test(text);
}

function nothingWhenAbsent(error: unknown): undefined {
  if (!isNotFound(error)) throw error;
}

/** The real data folder: read directly, and written only through the shell's four guarded commands. */
export class DataFolderFiles implements FileAccess {
  constructor(private readonly root: string) {}

  get location(): string {
    return this.root;
  }

  readText(path: string, limit?: number): Promise<string | undefined> {
    return readTextFile(this.full(path), limit).catch(nothingWhenAbsent);
  }

  readRecord(path: string, limit?: number): Promise<StoredRecord | undefined> {
    return readRecordFile(this.full(path), limit).catch(nothingWhenAbsent);
  }

  writeText(path: string, text: string): Promise<void> {
    return writeDataText(this.full(path), text);
  }

  appendText(path: string, text: string): Promise<void> {
    return appendDataText(this.full(path), text);
  }

  async readBytes(path: string): Promise<Uint8Array | undefined> {
    return (await this.exists(path)) ? readFile(this.full(path)) : undefined;
  }

  writeBytes(path: string, bytes: FileBytes): Promise<void> {
    return writeDataBytes(this.full(path), bytes);
  }

  async list(folder: string): Promise<string[]> {
    return (await this.entriesOf(folder))?.sort() ?? [];
  }

  remove(path: string): Promise<void> {
    return removeDataPath(this.full(path));
  }

  exists(path: string): Promise<boolean> {
    return exists(this.full(path));
  }

  async isFolder(path: string): Promise<boolean> {
    return (await this.entriesOf(path)) !== undefined;
  }

  async locate(path: string): Promise<LocatedFile> {
    const absolutePath = this.full(path);
    return { url: assetUrl(absolutePath), absolutePath };
  }

  private entriesOf(folder: string): Promise<string[] | undefined> {
    return readDir(this.full(folder)).catch(nothingWhenAbsent);
  }

  private full(path: string): string {
    return joinPath(this.root, path);
  }
}
