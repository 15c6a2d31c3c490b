/** What AI applications have lately done, kept with this installation. */
import { isRecord, parseJson } from "../model/checks";
import type { AppLocalFile } from "../shell/app-local-file";

const KEPT_ENTRIES = 20;

export interface ActivityEntry {
  at: string;
  /** The name by which the application introduced itself. */
  client: string;
  tool: "read_canvas" | "add_plan";
  /** The title of the plan that was added. */
  plan?: string;
}

function isEntry(value: unknown): value is ActivityEntry {
  return (
    isRecord(value) &&
    typeof value.at === "string" &&
    !Number.isNaN(Date.parse(value.at)) &&
    typeof value.client === "string" &&
    (value.tool === "read_canvas" || value.tool === "add_plan") &&
    (value.plan === undefined || typeof value.plan === "string")
  );
}

export class ActivityLog {
  private constructor(
    private readonly file: AppLocalFile,
    /** The newest first. */
    public entries: readonly ActivityEntry[],
  ) {}

  /** A file that cannot be read counts as none. */
  static async open(file: AppLocalFile): Promise<ActivityLog> {
    const stored = parseJson((await file.read().catch(() => undefined)) ?? "");
    return new ActivityLog(file, Array.isArray(stored) ? stored.filter(isEntry).slice(0, KEPT_ENTRIES) : []);
  }

  /** One application reading again and again is one entry, so that it does not push the plans out. */
  record(entry: ActivityEntry): Promise<void> {
    const [last] = this.entries;
    const repeats = entry.tool === "read_canvas" && last?.tool === entry.tool && last.client === entry.client;
    this.entries = [entry, ...this.entries.slice(repeats ? 1 : 0)].slice(0, KEPT_ENTRIES);
    return this.file.write(`${JSON.stringify(this.entries, null, 2)}\n`);
  }
}
