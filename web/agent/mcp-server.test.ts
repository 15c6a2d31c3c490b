import { expect, test } from "vitest";
import { relayCommand } from "./clients";
import { McpSession } from "./mcp-server";
import { parsePlan } from "./plan";
import { PLAN_EXAMPLE } from "./plan-format";

async function ask(message: unknown) {
  const call = async (tool: { tool: string }) => (tool.tool === "add_plan" ? Promise.reject("No.") : "cut \ud83d");
  const line = typeof message === "string" ? message : JSON.stringify(message);
  const answer = await new McpSession({ appVersion: "1", call }).answer(line);
  return answer && JSON.parse(answer);
}

const request = (method: string, params?: unknown) => ({ jsonrpc: "2.0", id: 0, method, params });
const notification = { jsonrpc: "2.0", method: "notifications/initialized" };

test.each([
  ["{", null, -32700],
  ["null", null, -32600],
  [[], null, -32600],
  [{ id: "a", method: "ping" }, "a", -32600],
  [{ ...request("ping"), id: {} }, null, -32600],
  [request("toString"), 0, -32601],
  [request("tools/call", "read_canvas"), 0, -32602],
  [request("tools/call", { name: "add_plan", arguments: { plan: 1 } }), 0, -32602],
])("refuses %j", async (message, id, code) => {
  expect(await ask(message)).toMatchObject({ jsonrpc: "2.0", id, error: { code } });
});

test.each([
  ["2024-11-05", "2024-11-05"],
  ["2025-03-26", "2025-03-26"],
  ["2099-01-01", "2025-06-18"],
])("asked for version %s, speaks %s", async (protocolVersion, spoken) => {
  expect((await ask(request("initialize", { protocolVersion }))).result.protocolVersion).toBe(spoken);
});

test("answers the requests of a batch, a tool's failure as a result, and no notification", async () => {
  const addPlan = request("tools/call", { name: "add_plan", arguments: { plan: "" } });
  expect(await ask(notification)).toBeUndefined();
  expect(await ask([notification, addPlan, request("tools/call", { name: "read_canvas" })])).toMatchObject([
    { result: { content: [{ type: "text", text: "No." }], isError: true } },
    { result: { content: [{ text: "cut \ufffd" }] } },
  ]);
});

test("the example that models are taught reads as it claims to", () => {
  expect(parsePlan(PLAN_EXAMPLE)).toMatchObject({
    items: [
      { kind: "link" },
      { type: "book", by: "Jennifer Ackerman", year: 2016 },
      { kind: "goal", units: [{ hours: 0.75 }, { hours: 1 }] },
      { type: "film" },
      { type: "series" },
      { kind: "goal", hours: 3 },
    ],
    order: { length: 2 },
  });
});

test("the command to copy is safe to paste into a shell", () => {
  expect(relayCommand("/opt/it's $HOME/brindle")).toBe(String.raw`'/opt/it'\''s $HOME/brindle' --mcp`);
});
