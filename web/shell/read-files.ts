/**
 * Reading inside the data folder, by absolute path. A missing file rejects with a text that holds "No such file"; a
 * path outside the folder is refused.
 */
import { bridge, invoke } from "./bridge";

const FILES_PER_MESSAGE = 64;
/** Some editors put one before a text, and `JSON.parse` refuses it. */
const BYTE_ORDER_MARK = /^\ufeff/;

/** A stored record as read: its value where it could be parsed on the way, else its text. */
export type StoredRecord = { value: unknown } | { text: string };

type TextReply = { text: string } | { value: unknown } | { error: string };

interface TextRead {
  path: string;
  limit: number | undefined;
  /** Whether a text that is JSON may come as its value. */
  parsed: boolean;
  resolve(read: StoredRecord): void;
  reject(reason: unknown): void;
}

const waiting: TextRead[] = [];

/**
 * Reads that are asked for in the same turn travel together, so reading thousands of files at once is cheap. A file of
 * more than `limit` bytes, or one that is not a regular file (a named pipe), rejects at once, unread.
 */
export async function readTextFile(path: string, limit?: number): Promise<string> {
  const read = await readStored(path, limit, false);
  return "text" in read ? read.text : "";
}

/** Like `readTextFile`, for a record: a text that is JSON comes as its value, parsed by the shell. */
export function readRecordFile(path: string, limit?: number): Promise<StoredRecord> {
  return readStored(path, limit, true);
}

function readStored(path: string, limit: number | undefined, parsed: boolean): Promise<StoredRecord> {
  return new Promise((resolve, reject) => {
    if (waiting.push({ path, limit, parsed, resolve, reject }) === 1) queueMicrotask(sendWaiting);
  });
}

function sendWaiting(): void {
  const kinds = new Map(waiting.map(({ limit, parsed }) => [`${limit} ${parsed}`, { limit, parsed }]));
  const reads = waiting.splice(0);
  for (const { limit, parsed } of kinds.values()) {
    const alike = reads.filter((read) => read.limit === limit && read.parsed === parsed);
    while (alike.length > 0) void send(alike.splice(0, FILES_PER_MESSAGE), limit, parsed);
  }
}

async function send(reads: TextRead[], limit: number | undefined, parsed: boolean): Promise<void> {
  try {
    const paths = reads.map((read) => read.path);
    const replies = await invoke<TextReply[]>("plugin:fs|read_text_files", {
      paths,
      ...(limit === undefined ? {} : { limit }),
      ...(parsed ? { parsed } : {}),
    });
    for (const [index, reply] of replies.entries()) {
      if ("text" in reply) reads[index]?.resolve({ text: reply.text.replace(BYTE_ORDER_MARK, "") });
      else if ("value" in reply) reads[index]?.resolve({ value: reply.value });
      else reads[index]?.reject(reply.error);
    }
  } catch (error) {
    for (const read of reads) read.reject(error);
  }
}

export async function readFile(path: string): Promise<Uint8Array<ArrayBuffer>> {
  return new Uint8Array(await invoke<ArrayBuffer>("plugin:fs|read_file", { path }, { rawReply: true }));
}

export function exists(path: string): Promise<boolean> {
  return invoke("plugin:fs|exists", { path });
}

/** The names of the folder's entries, in no order. */
export function readDir(path: string): Promise<string[]> {
  return invoke("plugin:fs|read_dir", { path });
}

/** An address for `fetch`, pictures and media. It answers ranges, and holds for this run of the program only. */
export function assetUrl(path: string): string {
  return bridge().assetBase + encodeURIComponent(path.toWellFormed());
}
