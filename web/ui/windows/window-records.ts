/** Which small windows are out, and where. Only the main window reads and writes these app-local files. */
import { isFiniteNumber, isRecord, parseJson } from "../../model/checks";
import { appLocalFile } from "../../shell/app-local-file";
import { type CardRef, isCardRef } from "../../store/card-refs";
import { recordText } from "../../store/files/json-files";

export interface WindowPlace {
  /** The top-left corner in logical pixels: both or neither, and neither until the window was first moved. */
  x?: number;
  y?: number;
  /** The window stays above the others. */
  pinned: boolean;
}

export interface PopOutRecord extends CardRef, WindowPlace {}

export interface FocusPadRecord extends WindowPlace {
  out: boolean;
}

function readPlace(value: unknown): WindowPlace {
  const { x, y, pinned } = isRecord(value) ? value : ({} as Record<string, unknown>);
  return { ...(isFiniteNumber(x) && isFiniteNumber(y) && { x, y }), pinned: pinned === true };
}

export function readPopOutRecords(value: unknown): PopOutRecord[] {
  const stored = Array.isArray(value) ? value.filter(isCardRef) : [];
  return stored.map((record) => ({ canvasId: record.canvasId, cardId: record.cardId, ...readPlace(record) }));
}

export function readFocusPadRecord(value: unknown): FocusPadRecord {
  return { out: isRecord(value) && value.out === true, ...readPlace(value) };
}

class RecordFile<T> {
  constructor(
    private readonly name: string,
    private readonly reader: (value: unknown) => T,
  ) {}

  /** A file that cannot be read counts as none: window places are not worth a failed start. */
  async read(): Promise<T> {
    const file = await appLocalFile(this.name);
    const text = await file.read().catch(() => "");
    const value = text === undefined ? null : parseJson(text);
    if (value === undefined) console.warn(`Not valid JSON: ${this.name}`);
    return this.reader(value);
  }

  async write(record: T): Promise<void> {
    await (await appLocalFile(this.name)).write(recordText(this.reader(record)));
  }
}

export const PopOutStore = new RecordFile("pop-outs.json", readPopOutRecords);
export const FocusPadStore = new RecordFile("focus-pad.json", readFocusPadRecord);
