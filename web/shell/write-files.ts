/** The four ways to change the data folder, by absolute path. Calls on one path take effect in the order made. */
import { invoke } from "./bridge";

const PIECE_BYTES = 4 * 1024 * 1024;

/** Bytes take another road to the shell than JSON, and may take many calls, so the order is also kept here. */
const lastChange = new Map<string, Promise<unknown>>();

async function inOrder(path: string, change: () => Promise<unknown>): Promise<void> {
  const done = lastChange.get(path)?.then(change, change) ?? change();
  lastChange.set(path, done);
  try {
    await done;
  } finally {
    if (lastChange.get(path) === done) lastChange.delete(path);
  }
}

export function writeDataText(path: string, text: string): Promise<void> {
  return inOrder(path, () => invoke("write_data_text", { path, text }));
}

export function appendDataText(path: string, text: string): Promise<void> {
  return inOrder(path, () => invoke("append_data_text", { path, text }));
}

export function removeDataPath(path: string): Promise<void> {
  return inOrder(path, () => invoke("remove_data_path", { path }));
}

/** A large file travels in pieces and appears under its name with the last of them. */
export function writeDataBytes(path: string, content: Uint8Array | Blob): Promise<void> {
  const total = content instanceof Blob ? content.size : content.length;
  return inOrder(path, async () => {
    for (let offset = 0; offset === 0 || offset < total; offset += PIECE_BYTES) {
      const place = total > PIECE_BYTES ? { offset: `${offset}`, total: `${total}` } : undefined;
      const headers = { path: encodeURIComponent(path.toWellFormed()), ...place };
      await invoke("write_data_bytes", await pieceAt(content, offset), { headers });
    }
  });
}

async function pieceAt(content: Uint8Array | Blob, offset: number): Promise<Uint8Array> {
  if (!(content instanceof Blob)) return content.subarray(offset, offset + PIECE_BYTES);
  return new Uint8Array(await content.slice(offset, offset + PIECE_BYTES).arrayBuffer());
}
