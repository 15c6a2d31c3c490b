/** Joins the shell's connections to the MCP server, and decides who may use the tools. */
import { appLocalFile } from "../shell/app-local-file";
import { invoke, listen } from "../shell/bridge";
import { type ActivityEntry, ActivityLog } from "./activity";
import { type ClientId, type ClientStatus, isConnectedClient } from "./clients";
import { McpSession, type ToolCall } from "./mcp-server";
import { parsePlan } from "./plan";

const ACTIVITY_FILE = "agent-activity.json";
const KEPT_NAME_LENGTH = 200;

const ACCESS_OFF =
  "Agent access is off in Brindle. Ask the user to open Settings > AI agents in Brindle and turn on Agent access.";
const NOT_CONNECTED =
  "This app isn't connected to Brindle. Ask the user to open Settings > AI agents in Brindle and connect it, or to " +
  "turn on Other apps there.";

export interface AgentTools {
  readCanvas(): string | Promise<string>;
  addPlan(text: string): Promise<string>;
}

export interface AgentBridgeOptions {
  /** Nothing while agent access is off. */
  tools(): AgentTools | undefined;
  /** Whether applications other than the connected ones may use the tools. */
  otherApps(): boolean;
  appVersion: string;
  reportError(error: unknown): void;
  activityChanged(): void;
}

export interface AgentService {
  executable: string;
  clients(): Promise<ClientStatus[]>;
  connect(client: ClientId): Promise<ClientStatus[]>;
  disconnect(client: ClientId): Promise<ClientStatus[]>;
  /** The newest first. */
  activity(): readonly ActivityEntry[];
}

interface AgentLinePayload {
  connection: number;
  line: string;
}

interface AgentClosedPayload {
  connection: number;
}

const clients = () => invoke<ClientStatus[]>("agent_clients");

async function runTool(options: AgentBridgeOptions, log: ActivityLog, call: ToolCall, name: string): Promise<string> {
  const isAdmitted = options.otherApps() || isConnectedClient(name, await clients());
  const tools = options.tools();
  if (!tools) throw new Error(ACCESS_OFF);
  if (!isAdmitted) throw new Error(NOT_CONNECTED);

  const answer = await (call.tool === "add_plan" ? tools.addPlan(call.plan) : tools.readCanvas());
  const plan = call.tool === "add_plan" ? parsePlan(call.plan)?.title.slice(0, KEPT_NAME_LENGTH) : undefined;
  const client = name.slice(0, KEPT_NAME_LENGTH);
  log.record({ at: new Date().toISOString(), client, tool: call.tool, plan }).catch(options.reportError);
  options.activityChanged();
  return answer;
}

export async function startAgentBridge(options: AgentBridgeOptions): Promise<AgentService> {
  const log = await ActivityLog.open(await appLocalFile(ACTIVITY_FILE));
  const executable = await invoke<string>("agent_executable");
  const hooks = { appVersion: options.appVersion, call: runTool.bind(null, options, log) };
  const sessions = new Map<number, McpSession>();

  // One line at a time: the relay counts on answers in order, and two plans placed at once would overlap. Every line
  // is answered, with an empty line when it needs no reply: the shell reads a connection only as fast as that.
  let turn: Promise<unknown> = Promise.resolve();
  await listen<AgentLinePayload>("agent-line", ({ payload: { connection, line } }) => {
    const session = sessions.get(connection) ?? new McpSession(hooks);
    sessions.set(connection, session);
    turn = turn
      .then(() => session.answer(line))
      .then((answer) => invoke("agent_reply", { connection, line: answer ?? "" }))
      .catch(options.reportError);
  });
  await listen<AgentClosedPayload>("agent-closed", ({ payload }) => sessions.delete(payload.connection));
  await invoke("agent_listen");

  return {
    executable,
    clients,
    connect: (client) => invoke("agent_client_connect", { client }),
    disconnect: (client) => invoke("agent_client_disconnect", { client }),
    activity: () => log.entries,
  };
}
