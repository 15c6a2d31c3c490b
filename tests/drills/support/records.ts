import { existsSync, readdirSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";

/** A file that the program is writing may be gone a moment later, as its temporary file is. */
function readIfThere(file: string): string | undefined {
  try {
    return readFileSync(file, "utf8");
  } catch {
    return undefined;
  }
}

/**
 * Every file below a folder, relative to it, sorted. The atomic writer's temporary files are left out. A folder that
 * the program removes while it is being listed fails the listing, which is then made again.
 */
export function filesBelow(folder: string): string[] {
  for (;;) {
    if (!existsSync(folder)) return [];
    try {
      return readdirSync(folder, { recursive: true, encoding: "utf8" })
        .filter((path) => !path.endsWith(".tmp") && statSync(join(folder, path), { throwIfNoEntry: false })?.isFile())
        .sort();
    } catch (error) {
      if ((error as NodeJS.ErrnoException).code !== "ENOENT") throw error;
    }
  }
}

/** The program's own records: the manifest, and every JSON and JSON Lines file of the hidden folders. */
export function isRecordPath(path: string): boolean {
  return path === "brindle.json" || (/(^|\/)\.brindle\//.test(path) && /\.jsonl?$/.test(path));
}

/** What is wrong with a record's text, as "path: problem", one for each line of JSON Lines that does not parse. */
export function recordProblems(path: string, text: string): string[] {
  const lines = path.endsWith(".jsonl") ? text.split("\n").filter(Boolean) : [text];
  return lines.flatMap((line) => {
    try {
      JSON.parse(line);
      return [];
    } catch (error) {
      return [`${path}: ${error instanceof Error ? error.message : error}`];
    }
  });
}

/** The problems of every record of a folder that does not parse. */
export function unreadableRecords(folder: string): string[] {
  return filesBelow(folder)
    .filter(isRecordPath)
    .flatMap((path) => {
      const text = readIfThere(join(folder, path));
      return text === undefined ? [] : recordProblems(path, text);
    });
}

/** The text of every file below a folder, by its relative path. */
export function snapshot(folder: string, keep: (path: string) => boolean = () => true): Map<string, string> {
  return new Map(
    filesBelow(folder).flatMap((path) => {
      const text = keep(path) ? readIfThere(join(folder, path)) : undefined;
      return text === undefined ? [] : [[path, text]];
    }),
  );
}

/** The files of `before` that are gone or hold something else now. */
export function changedFiles(before: Map<string, string>, after: Map<string, string>): string[] {
  return [...before].filter(([path, text]) => after.get(path) !== text).map(([path]) => path);
}
