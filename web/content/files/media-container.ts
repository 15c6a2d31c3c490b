/** A cut-off MP4 or Matroska file still states its full duration at its start; only the sizes give it away. */

import { readView } from "./bytes";

const MP4_FILE_TYPE = 0x66747970;
const MP4_MEDIA_DATA = 0x6d646174;
const MP4_BOXES_FOLLOWED = 64;
const EBML_HEADER = 0x1a45dfa3;
const EBML_SEGMENT = 0x18538067;
const HEAD_BYTES = 256;

async function mp4IsCutOff(file: Blob): Promise<boolean> {
  let at = 0;
  for (let count = 0; count < MP4_BOXES_FOLLOWED && at + 16 <= file.size; count++) {
    const box = await readView(file, at, 16);
    const size = box.getUint32(0) === 1 ? Number(box.getBigUint64(8)) : box.getUint32(0);
    if (size < 8) return false;
    at += size;
    if (at > file.size) return box.getUint32(4) === MP4_MEDIA_DATA;
  }
  return false;
}

/** Where the element at `at` ends; nothing when it was written without a size, as live recordings are. */
function ebmlEnd(head: DataView, at: number): number | undefined {
  const first = head.getUint8(at + 4);
  const length = Math.clz32(first) - 23;
  let size = first & (0xff >> length);
  let unknown = size === 0xff >> length;
  for (let index = 1; index < length; index++) {
    const byte = head.getUint8(at + 4 + index);
    size = size * 256 + byte;
    unknown &&= byte === 0xff;
  }
  return unknown ? undefined : at + 4 + length + size;
}

function matroskaIsCutOff(head: DataView, fileSize: number): boolean {
  const segment = ebmlEnd(head, 0) ?? HEAD_BYTES;
  if (segment + 12 > HEAD_BYTES || head.getUint32(segment) !== EBML_SEGMENT) return false;
  return (ebmlEnd(head, segment) ?? 0) > fileSize;
}

export async function containerIsCutOff(file: Blob): Promise<boolean> {
  if (file.size < HEAD_BYTES) return false;
  const head = await readView(file, 0, HEAD_BYTES);
  if (head.getUint32(4) === MP4_FILE_TYPE) return mp4IsCutOff(file);
  return head.getUint32(0) === EBML_HEADER && matroskaIsCutOff(head, file.size);
}
