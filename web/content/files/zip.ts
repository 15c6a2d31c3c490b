import { Inflate } from "fflate";
import { UnreadableError } from "../failure";
import { readBytes, readView } from "./bytes";

const MB = 2 ** 20;
const LIMITS = {
  directoryBytes: 16 * MB,
  entryBytes: 64 * MB,
  /** Real text and pictures shrink far less. A small entry does no harm whatever its ratio. */
  ratio: 200,
  ratioFromBytes: 2 * MB,
};
const READ_BYTES = MB / 4;
/** Deflate expands about a thousandfold at most, which bounds what one step can allocate. */
const INFLATE_STEP_BYTES = 8192;

const SIGNATURES = { end: 0x06054b50, end64Locator: 0x07064b50, entry: 0x02014b50, local: 0x04034b50 };
const SIZES = { end: 22, end64: 56, end64Locator: 20, entry: 46, local: 30, longestComment: 0xffff };
const IN_ZIP64_FIELD = 0xffffffff;
const STORED = 0;
const DEFLATED = 8;

interface Entry {
  encrypted: boolean;
  method: number;
  size: number;
  packedSize: number;
  offset: number;
}

const tooLarge = () => new UnreadableError("The file is too large to open once unpacked");
const long = (view: DataView, at: number) => Number(view.getBigUint64(at, true));

async function readDirectory(file: Blob): Promise<DataView<ArrayBuffer>> {
  const tailBytes = Math.min(file.size, SIZES.end64Locator + SIZES.end + SIZES.longestComment);
  const tail = await readView(file, file.size - tailBytes, tailBytes);
  let end = tail.byteLength - SIZES.end;
  while (end >= 0 && tail.getUint32(end, true) !== SIGNATURES.end) end--;
  if (end < 0) throw new Error("no zip directory");
  let [size, offset] = [tail.getUint32(end + 12, true), tail.getUint32(end + 16, true)];
  const locator = end - SIZES.end64Locator;
  if (locator >= 0 && tail.getUint32(locator, true) === SIGNATURES.end64Locator) {
    const end64 = await readView(file, long(tail, locator + 8), SIZES.end64);
    [size, offset] = [long(end64, 40), long(end64, 48)];
  }
  if (size > LIMITS.directoryBytes) throw tooLarge();
  return readView(file, offset, size);
}

/** Fills in the members that did not fit 32 bits from the entry's extra fields, which lie in [from, to). */
function widen(entry: Entry, directory: DataView, from: number, to: number): void {
  for (let field = from; field + 4 <= to; field += 4 + directory.getUint16(field + 2, true)) {
    if (directory.getUint16(field, true) !== 1) continue;
    const wide = (["size", "packedSize", "offset"] as const).filter((member) => entry[member] === IN_ZIP64_FIELD);
    for (const [index, member] of wide.entries()) entry[member] = long(directory, field + 4 + 8 * index);
  }
}

function readEntries(directory: DataView<ArrayBuffer>): Map<string, Entry> {
  const entries = new Map<string, Entry>();
  const decoder = new TextDecoder();
  let at = 0;
  while (at + SIZES.entry <= directory.byteLength && directory.getUint32(at, true) === SIGNATURES.entry) {
    const nameEnd = at + SIZES.entry + directory.getUint16(at + 28, true);
    const extraEnd = nameEnd + directory.getUint16(at + 30, true);
    const entry = {
      encrypted: (directory.getUint16(at + 8, true) & 1) === 1,
      method: directory.getUint16(at + 10, true),
      packedSize: directory.getUint32(at + 20, true),
      size: directory.getUint32(at + 24, true),
      offset: directory.getUint32(at + 42, true),
    };
    widen(entry, directory, nameEnd, extraEnd);
    entries.set(decoder.decode(directory.buffer.slice(at + SIZES.entry, nameEnd)), entry);
    at = extraEnd + directory.getUint16(at + 32, true);
  }
  return entries;
}

/** Stops as soon as the entry outgrows the size it declared, so a lying directory gains nothing. */
async function inflate(packed: Blob, size: number): Promise<Uint8Array<ArrayBuffer>> {
  const bytes = new Uint8Array(size);
  let filled = 0;
  const inflater = new Inflate((piece) => {
    if (filled + piece.length > size) throw tooLarge();
    bytes.set(piece, filled);
    filled += piece.length;
  });
  for (let start = 0; start < packed.size; start += READ_BYTES) {
    const read = await readBytes(packed, start, READ_BYTES);
    for (let at = 0; at < read.length; at += INFLATE_STEP_BYTES) {
      inflater.push(read.subarray(at, at + INFLATE_STEP_BYTES), start + at + INFLATE_STEP_BYTES >= packed.size);
    }
  }
  if (filled !== size) throw new Error("a zip entry ends early");
  return bytes;
}

/**
 * A zip file read one entry at a time, straight from its blob and within limits. The unzip functions of fflate want
 * the whole file in memory and trust the sizes it declares, so only the inflating is left to it.
 */
export class ZipArchive {
  private constructor(
    private readonly file: Blob,
    private readonly entries: Map<string, Entry>,
  ) {}

  static async open(file: Blob): Promise<ZipArchive> {
    return new ZipArchive(file, readEntries(await readDirectory(file)));
  }

  get paths(): string[] {
    return [...this.entries.keys()];
  }

  has(path: string): boolean {
    return this.entries.has(path);
  }

  /** Refuses a set of entries that would unpack to more than `maxBytes` together. */
  requireWithin(paths: readonly string[], maxBytes: number): void {
    if (paths.reduce((sum, path) => sum + (this.entries.get(path)?.size ?? 0), 0) > maxBytes) throw tooLarge();
  }

  /** Nothing when there is no such entry. */
  async read(path: string, maxBytes = LIMITS.entryBytes): Promise<Uint8Array<ArrayBuffer> | undefined> {
    const entry = this.entries.get(path);
    if (!entry) return undefined;
    if (entry.encrypted) throw new UnreadableError("The file is protected by a password");
    if (entry.size > maxBytes) throw tooLarge();
    if (entry.size > LIMITS.ratioFromBytes && entry.size > entry.packedSize * LIMITS.ratio) throw tooLarge();

    const local = await readView(this.file, entry.offset, SIZES.local);
    if (local.getUint32(0, true) !== SIGNATURES.local) throw new Error("a zip entry is not where the directory says");
    const start = entry.offset + SIZES.local + local.getUint16(26, true) + local.getUint16(28, true);
    if (entry.method === STORED) return readBytes(this.file, start, entry.size);
    if (entry.method === DEFLATED) return inflate(this.file.slice(start, start + entry.packedSize), entry.size);
    throw new Error(`unknown zip method ${entry.method}`);
  }
}
