import { parseJson } from "../../model/checks";
import { type FileAccess, isDamagedFile, type StoredRecord } from "./file-access";
import { baseName } from "./paths";

const READ_BATCH = 64;
/** Far beyond any record that the program writes: anything larger is damaged, and is not loaded. */
export const RECORD_BYTES = 16 * 1024 * 1024;
/** The same for each of the many records of a folder, which are read 64 at a time. */
export const FOLDER_RECORD_BYTES = 4 * 1024 * 1024;
/** Batches asked for before the one being handed over has arrived, so that every reader of the shell has work. */
const BATCHES_AHEAD = 16;

/** The style of every record on disk: two-space indentation and a final line feed. */
export function recordText(value: unknown): string {
  return `${JSON.stringify(value, null, 2)}\n`;
}

function parseFile(fs: FileAccess, path: string, text: string | undefined): unknown {
  if (text === undefined) return undefined;
  const value = parseJson(text);
  if (value === undefined) {
    console.warn(`Not valid JSON: ${path}`);
    fs.damaged?.(path);
  }
  return value;
}

/** A file that is damaged in its kind or its size reads as a text that is no JSON, as other damage does. */
const damagedAsText = (path: string) => (error: unknown) => {
  if (!isDamagedFile(error)) throw error;
  console.warn(`${path}: ${error}`);
  return "";
};

/** Nothing when the file is absent or not JSON; fails when it cannot be read. */
export async function readJson(fs: FileAccess, path: string): Promise<unknown> {
  return parseFile(fs, path, await fs.readText(path, RECORD_BYTES).catch(damagedAsText(path)));
}

/** Like `readJson`, for a file whose loss must not stop the rest from loading. */
export async function readJsonOrNothing(fs: FileAccess, path: string): Promise<unknown> {
  return readJson(fs, path).catch((error) => {
    console.warn(`Skipping unreadable file: ${path}`, error);
    fs.damaged?.(path);
  });
}

/** Reads the files at the same time; nothing for each that is absent or cannot be read. */
export function readTexts(fs: FileAccess, paths: string[], limit?: number): Promise<(string | undefined)[]> {
  return Promise.all(paths.map((path) => fs.readText(path, limit).catch(() => undefined)));
}

/** The records of a folder as stored, parsed on the way where the access can; nothing for each that cannot be read. */
function readRecords(fs: FileAccess, paths: string[]): Promise<(StoredRecord | undefined)[]> {
  const read = async (path: string) => {
    if (fs.readRecord) return fs.readRecord(path, FOLDER_RECORD_BYTES);
    const text = await fs.readText(path, FOLDER_RECORD_BYTES);
    return text === undefined ? undefined : { text };
  };
  return Promise.all(paths.map((path) => read(path).catch(() => undefined)));
}

function recordValue(fs: FileAccess, path: string, stored: StoredRecord | undefined): unknown {
  return stored && "value" in stored ? stored.value : parseFile(fs, path, stored?.text);
}

export function writeJson(fs: FileAccess, path: string, value: unknown): Promise<void> {
  return fs.writeText(path, recordText(value));
}

/**
 * The records of a folder's JSON files, handed to `onBatch` as they arrive. A second file for one id (the copy that
 * a file synchroniser leaves after a conflict) gives way to the file that bears the id as its name.
 */
export async function readAll<T extends { id: string }>(
  fs: FileAccess,
  folder: string,
  reader: (value: unknown) => T | undefined,
  word: string,
  onBatch?: (records: T[]) => void,
): Promise<T[]> {
  const names = (await fs.list(folder)).filter((name) => name.endsWith(".json"));
  const listed = new Set(names);
  const records = new Map<string, T>();
  const batches: string[][] = [];
  for (let start = 0; start < names.length; start += READ_BATCH) {
    batches.push(names.slice(start, start + READ_BATCH).map((name) => `${folder}/${name}`));
  }
  const reading = batches.slice(0, BATCHES_AHEAD).map((paths) => readRecords(fs, paths));
  for (const [number, paths] of batches.entries()) {
    const ahead = batches[number + BATCHES_AHEAD];
    if (ahead) reading.push(readRecords(fs, ahead));
    const stored = (await reading.shift()) ?? [];
    const batch: T[] = [];
    for (const [index, path] of paths.entries()) {
      const record = reader(recordValue(fs, path, stored[index]));
      if (!record) {
        console.warn(`Skipping unreadable ${word} file: ${path}`);
      } else if (
        !records.has(record.id) &&
        (baseName(path) === `${record.id}.json` || !listed.has(`${record.id}.json`))
      ) {
        records.set(record.id, record);
        batch.push(record);
      }
    }
    onBatch?.(batch);
  }
  return [...records.values()];
}
