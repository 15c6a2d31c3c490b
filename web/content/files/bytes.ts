/** Up to `length` bytes of a file, fewer at its end. */
export async function readBytes(file: Blob, start: number, length: number): Promise<Uint8Array<ArrayBuffer>> {
  return new Uint8Array(await file.slice(start, start + length).arrayBuffer());
}

export async function readView(file: Blob, start: number, length: number): Promise<DataView<ArrayBuffer>> {
  return new DataView((await readBytes(file, start, length)).buffer);
}

/** The encoding that a text's byte order mark names; UTF-8 without one. */
export function markedEncoding([first, second]: Uint8Array): string {
  if (first === 0xff && second === 0xfe) return "utf-16le";
  return first === 0xfe && second === 0xff ? "utf-16be" : "utf-8";
}
