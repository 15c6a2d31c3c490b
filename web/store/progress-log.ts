import { isFiniteNumber, isRecord, parseJson } from "../model/checks";
import type { ProgressEvent } from "../model/progress-event";
import type { FileAccess } from "./files/file-access";
import { readTexts } from "./files/json-files";
import { canvasPath, LOG_FOLDER, logPath } from "./layout";

function isProgressEvent(value: unknown): value is ProgressEvent {
  return (
    isRecord(value) &&
    typeof value.at === "string" &&
    !Number.isNaN(Date.parse(value.at)) &&
    typeof value.cardId === "string" &&
    isFiniteNumber(value.fill) &&
    isFiniteNumber(value.doneHours) &&
    (value.title === undefined || typeof value.title === "string")
  );
}

export async function appendProgress(fs: FileAccess, canvasId: string, event: ProgressEvent): Promise<void> {
  await fs.appendText(logPath(canvasId, new Date(event.at)), `${JSON.stringify(event)}\n`);
}

/** A write that was cut off leaves a line without its end, to which the next event is then appended. */
function readLine(line: string): ProgressEvent | undefined {
  const value = parseJson(line) ?? parseJson(line.slice(line.lastIndexOf('{"at":')));
  return isProgressEvent(value) ? value : undefined;
}

/** Every readable event, month by month and line by line. */
export async function readProgress(fs: FileAccess, canvasId: string): Promise<ProgressEvent[]> {
  const folder = canvasPath(canvasId, LOG_FOLDER);
  const names = await fs.list(folder);
  const texts = await readTexts(
    fs,
    names.map((name) => `${folder}/${name}`),
  );
  const events: ProgressEvent[] = [];
  for (const [index, name] of names.entries()) {
    for (const line of texts[index]?.split("\n") ?? []) {
      if (!line.trim()) continue;
      const event = readLine(line);
      if (event) events.push(event);
      else console.warn(`Skipping unreadable progress line in ${name}`);
    }
  }
  return events;
}
