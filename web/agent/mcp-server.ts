/** The Model Context Protocol, as far as a server with two tools needs it: a JSON-RPC line in, a line out. */
import { errorText, isRecord, parseJson } from "../model/checks";
import { PLAN_FORMAT } from "./plan-format";

/** The newest first. */
const PROTOCOL_VERSIONS = ["2025-06-18", "2025-03-26", "2024-11-05"];

const PARSE_ERROR = -32700;
const INVALID_REQUEST = -32600;
const METHOD_NOT_FOUND = -32601;
const INVALID_PARAMS = -32602;

const INSTRUCTIONS =
  "Brindle is the user's canvas of things to read, watch and learn, on which the area of a card is the time it will " +
  "take. Read the canvas before you suggest a plan, and add a plan only once the user has approved it.";

const TOOLS = [
  {
    name: "read_canvas",
    title: "Read the canvas",
    description:
      "Returns an outline of the canvas that is open in Brindle: its groups and cards with their time and progress, " +
      "and the user's pace. Changes nothing.",
    inputSchema: { type: "object", properties: {} },
    annotations: { readOnlyHint: true, openWorldHint: false },
  },
  {
    name: "add_plan",
    title: "Add a plan",
    description:
      "Adds a plan to the open canvas as one group of cards, which the user can undo in one step. Show the plan to " +
      `the user first, and call this only once they have approved it.\n\n${PLAN_FORMAT}`,
    inputSchema: {
      type: "object",
      properties: { plan: { type: "string", description: 'The plan, starting with "# Brindle plan: <name>".' } },
      required: ["plan"],
    },
    annotations: { readOnlyHint: false, destructiveHint: false, idempotentHint: false },
  },
];

export type ToolCall = { tool: "read_canvas" } | { tool: "add_plan"; plan: string };

export interface ServerHooks {
  appVersion: string;
  /** Answers the tool's text. What a rejection says is passed on to the model. */
  call(call: ToolCall, clientName: string): Promise<string>;
}

type Params = Record<string, unknown>;
type Outcome = { result: object } | { error: { code: number; message: string } };

function refusal(code: number, message: string): Outcome {
  return { error: { code, message } };
}

function response(id: string | number | null, outcome: Outcome): object {
  return { jsonrpc: "2.0", id, ...outcome };
}

function readToolCall({ name, arguments: args }: Params): ToolCall | string {
  if (name === "read_canvas") return { tool: name };
  if (name !== "add_plan") return `Unknown tool: ${typeof name === "string" ? name : "(no name)"}`;
  return isRecord(args) && typeof args.plan === "string"
    ? { tool: name, plan: args.plan }
    : "add_plan takes one argument, plan, which is a text.";
}

/** The server's side of one connection. */
export class McpSession {
  private clientName = "";

  constructor(private readonly hooks: ServerHooks) {}

  /** Nothing for a line that asks nothing. Never rejects. */
  async answer(line: string): Promise<string | undefined> {
    const message = parseJson(line);
    if (message === undefined) return JSON.stringify(response(null, refusal(PARSE_ERROR, "Parse error")));
    const isBatch = Array.isArray(message) && message.length > 0;
    const responses: object[] = [];
    for (const each of isBatch ? message : [message]) {
      const answered = await this.respond(each);
      if (answered) responses.push(answered);
    }
    if (responses.length === 0) return undefined;
    // Half a character, from a title that was cut, would make a strict client drop the whole line.
    const wellFormed = (_: string, value: unknown) => (typeof value === "string" ? value.toWellFormed() : value);
    return JSON.stringify(isBatch ? responses : responses[0], wellFormed);
  }

  private async respond(message: unknown): Promise<object | undefined> {
    const { jsonrpc, id, method, params }: Params = isRecord(message) ? message : {};
    if (typeof method === "string" && id === undefined) return undefined;
    const knownId = typeof id === "string" || typeof id === "number" ? id : null;
    if (jsonrpc !== "2.0" || typeof method !== "string" || knownId === null) {
      return response(knownId, refusal(INVALID_REQUEST, "Invalid request"));
    }
    return response(knownId, await this.perform(method, isRecord(params) ? params : {}));
  }

  private perform(method: string, params: Params): Outcome | Promise<Outcome> {
    switch (method) {
      case "initialize":
        return this.initialize(params);
      case "ping":
        return { result: {} };
      case "tools/list":
        return { result: { tools: TOOLS } };
      case "tools/call":
        return this.callTool(params);
      default:
        return refusal(METHOD_NOT_FOUND, `Method not found: ${method}`);
    }
  }

  private initialize({ protocolVersion, clientInfo }: Params): Outcome {
    this.clientName = isRecord(clientInfo) && typeof clientInfo.name === "string" ? clientInfo.name : "";
    return {
      result: {
        protocolVersion: PROTOCOL_VERSIONS.find((version) => version === protocolVersion) ?? PROTOCOL_VERSIONS[0],
        capabilities: { tools: {} },
        serverInfo: { name: "brindle", title: "Brindle", version: this.hooks.appVersion },
        instructions: INSTRUCTIONS,
      },
    };
  }

  private async callTool(params: Params): Promise<Outcome> {
    const call = readToolCall(params);
    if (typeof call === "string") return refusal(INVALID_PARAMS, call);
    try {
      return { result: { content: [{ type: "text", text: await this.hooks.call(call, this.clientName) }] } };
    } catch (error) {
      return { result: { content: [{ type: "text", text: errorText(error) }], isError: true } };
    }
  }
}
