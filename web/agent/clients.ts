/** The AI applications that Brindle can add itself to. */

export const clientNames = {
  "claude-desktop": "Claude Desktop",
  "claude-code": "Claude Code",
  codex: "Codex",
};

export type ClientId = keyof typeof clientNames;

/** "other-copy": its settings have an entry for Brindle, but one that runs another executable. */
export type ClientLink = "connected" | "not-connected" | "not-installed" | "other-copy" | "unreadable";

export interface ClientStatus {
  client: ClientId;
  link: ClientLink;
}

/** The application that introduces itself by this name, if it is one of the three. */
export function clientIdOf(name: string): ClientId | undefined {
  if (name === "claude-code") return "claude-code";
  if (name === "codex-mcp-client") return "codex";
  return name.startsWith("claude") ? "claude-desktop" : undefined;
}

/** Any copy of the program relays to the one that is running, so an entry for another copy counts as well. */
export function isConnectedClient(name: string, statuses: readonly ClientStatus[]): boolean {
  const link = statuses.find(({ client }) => client === clientIdOf(name))?.link;
  return link === "connected" || link === "other-copy";
}

/** The command line that makes `executable` an MCP server, quoted for a shell where it has to be. */
export function relayCommand(executable: string): string {
  const isPlain = /^[\w./+-]+$/.test(executable);
  return `${isPlain ? executable : `'${executable.replaceAll("'", String.raw`'\''`)}'`} --mcp`;
}
