/** Where the shell stands with updates. Only `downloading` and `ready` name the release. */
export type UpdateState =
  | { kind: "off" }
  | { kind: "idle" }
  | { kind: "checking" }
  | { kind: "upToDate" }
  | { kind: "downloading"; version: string }
  | { kind: "ready"; version: string }
  | { kind: "failed" };

const PLAIN_KINDS = ["off", "idle", "checking", "upToDate", "failed"] as const;

/** Nothing for a value that is not an update state. */
export function readUpdateState(value: unknown): UpdateState | undefined {
  if (typeof value !== "object" || value === null || !("kind" in value)) return undefined;
  const { kind } = value;
  const plain = PLAIN_KINDS.find((each) => each === kind);
  if (plain) return { kind: plain };
  const version = "version" in value ? value.version : undefined;
  if ((kind === "downloading" || kind === "ready") && typeof version === "string") return { kind, version };
  return undefined;
}

export interface UpdateNote {
  text: string;
  tooltip: string;
}

/** What the title bar's update button says; nothing, which hides it, unless an update is ready. */
export function updateNote(state: UpdateState): UpdateNote | undefined {
  if (state.kind !== "ready") return undefined;
  return {
    text: "Restart to update",
    tooltip: `Version ${state.version} is ready. Brindle restarts to install it.`,
  };
}
