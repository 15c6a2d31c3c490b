import { readFileSync } from "node:fs";
import { connect as connectSocket, type Socket } from "node:net";
import { join } from "node:path";
import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import { expect, onTestFinished, test } from "vitest";
import { defaultSettings } from "../../web/model/settings";
import { newManifest } from "../../web/store/manifest";
import { type App, EXECUTABLE } from "../support/app";
import { Desktop } from "../support/desktop";
import { storedCanvas } from "../support/stored-canvas";
import { until } from "../support/until";
import { launchApp } from "../support/use-app";

const PLAN = `# Brindle plan: Songs
1. Finches (2h)
   - Chaffinch
   - Goldfinch
2. Thrushes (90m)
3. Warblers`;

const CODEX_SETTINGS = `# Mine\nmodel = "o3"   # aligned\n\n[mcp_servers.docs]\ncommand = "npx"\n`;

const settings = { ...defaultSettings, agentAccess: true, agentOtherApps: true };
const withAccess = {
  ...storedCanvas("Birds", {}),
  "Documents/Brindle/brindle.json": JSON.stringify({ ...newManifest(new Date()), settings }),
};

/** The official client, which starts the relay as AI applications do: with next to no environment. */
async function connect(home: string, name: string) {
  const client = new Client({ name, version: "1" });
  const env = { HOME: home, PATH: process.env.PATH ?? "" };
  onTestFinished(() => client.close());
  await client.connect(new StdioClientTransport({ command: EXECUTABLE, args: ["other", "--mcp"], env }));
  const call = async (tool: string, args?: Record<string, unknown>) => {
    const { content, isError } = await client.callTool({ name: tool, arguments: args });
    return `${isError ? "Failed: " : ""}${(content as { text: string }[])[0]?.text}`;
  };
  return { client, call };
}

/** Writes requests and never reads, for `limit` ms or until the shell stops taking them. Resolves to the lines sent. */
async function flood(socket: Socket, limit: number): Promise<number> {
  const line = `${JSON.stringify({ jsonrpc: "2.0", id: 1, method: "tools/list" })}\n`.repeat(100);
  const end = Date.now() + limit;
  let sent = 0;
  while (Date.now() < end) {
    sent += 100;
    if (socket.write(line)) continue;
    const drained = await new Promise((resolve) => {
      const timer = setTimeout(() => resolve(false), 1000);
      socket.once("drain", () => resolve(clearTimeout(timer) ?? true));
    });
    if (!drained) break;
  }
  return sent;
}

function residentBytes(pid: number): number {
  const line = readFileSync(`/proc/${pid}/status`, "utf8").match(/^VmRSS:\s+(\d+) kB/m);
  return Number(line?.[1]) * 1024;
}

const savedInk = (app: App) => JSON.parse(app.savedText("canvases/Birds/.brindle/ink.json") ?? "{}");
const savedGroups = (app: App) =>
  app.savedPaths().flatMap((path) => (/groups\/.*\.json$/.test(path) ? JSON.parse(app.savedText(path) ?? "[]") : []));

test("two clients get their own answers, a plan is one group that one undo removes, and a restart goes unnoticed", async () => {
  const app = await launchApp({ files: withAccess });
  const [one, two] = await Promise.all([connect(app.home, "one"), connect(app.home, "two")]);
  expect((await one.client.listTools()).tools.map(({ name }) => name)).toEqual(["read_canvas", "add_plan"]);

  expect(await Promise.all([one.call("add_plan", { plan: PLAN }), two.call("add_plan", { plan: "Songs" })])).toEqual([
    "Added “Songs” to “Birds” as a group of 3 cards. The user can undo this in one step. Arrows connect the numbered items in sequence.",
    expect.stringMatching(/^Failed: Invalid plan format/),
  ]);
  expect(app.savedCards()).toHaveLength(3);
  expect(savedGroups(app)).toMatchObject([{ title: "Songs", cardIds: { length: 3 } }]);
  expect(savedInk(app).arrows).toHaveLength(2);
  expect(await two.call("read_canvas")).toMatch(/## Songs \(3 cards.*Finches → Thrushes/s);

  await app.press("ctrl+z");
  await expect.poll(() => two.call("read_canvas")).toBe("# Canvas: Birds\n\nThe canvas has no cards.\n");
  await expect.poll(() => [app.savedCards(), savedInk(app).arrows ?? []]).toEqual([[], []]);

  await app.restart();
  expect(await one.call("read_canvas")).toContain("# Canvas: Birds");
  await app.press("ctrl+comma");
  await app.click({ selector: ".settings-category", text: "AI agents" });
  await expect
    .poll(() => app.texts(".settings-activity .settings-label"))
    .toEqual(["one read the canvas", "two read the canvas", "one added “Songs”"]);
  expect(app.consoleProblems()).toEqual([]);
});

test("clients start the application once, on the display that it last used", async () => {
  const app = await launchApp({ files: withAccess });
  app.process.kill("SIGTERM");
  await app.process.exited;

  const [one, two] = await Promise.all([connect(app.home, "one"), connect(app.home, "two")]);
  const windows = (await app.desktop.run("wmctrl", "-lp")).trim().split("\n");
  const pids = windows.map((line) => Number(line.split(/\s+/)[2]));
  try {
    expect(pids).toHaveLength(1);
    expect(await one.call("add_plan", { plan: PLAN })).toContain("Added “Songs”");
    await one.client.close();
    expect(await two.call("read_canvas")).toContain("## Songs");
  } finally {
    for (const pid of pids) process.kill(pid);
    await until("the application to end", async () => !(await app.isShown()));
  }
});

test("with no display to start on, the waiting request gets an error and the relay ends with its input", async () => {
  const desktop = await Desktop.start();
  onTestFinished(() => desktop.stop());
  const relay = desktop.spawn(EXECUTABLE, ["--mcp"], { DISPLAY: undefined });
  relay.child.stdin?.end('{"jsonrpc":"2.0","id":7,"method":"ping"}');
  expect(await relay.exited).toBe(0);
  await expect.poll(() => relay.stdout).toMatch(/^\{.*couldn't be started.*"id":7.*\}\n$/);
});

test("the settings page decides who gets the tools, and leaves the other program's file as it was", async () => {
  const app = await launchApp({ files: { ".codex/config.toml": CODEX_SETTINGS, ".claude.json": "{ broken" } });
  const codexSettings = () => readFileSync(join(app.home, ".codex/config.toml"), "utf8");
  const click = (name: string, text: string) =>
    app.click({ selector: `.settings-row:has([aria-label="${name}"]) button`, text });
  const [codex, other] = await Promise.all([connect(app.home, "codex-mcp-client"), connect(app.home, "claude-ai")]);
  expect(await codex.call("add_plan", { plan: PLAN })).toMatch(/^Failed: Agent access is off/);

  await app.press("ctrl+comma");
  await app.click({ selector: ".settings-category", text: "AI agents" });
  await app.find(".settings-row", "Claude DesktopNot found on this computer");
  await app.find(".settings-body", "No app has used your canvas yet.");
  await click("Connect Claude Code", "Connect");
  await app.find(".is-failure", "Brindle couldn't read this app's settings file, so it changed nothing.");
  await click("Connect Codex", "Connect");
  await app.find(".settings-row", "CodexConnected");
  expect(codexSettings()).toContain(`[mcp_servers.brindle]\ncommand = "${await app.invoke("agent_executable")}"`);
  expect(await codex.call("read_canvas")).toContain("The canvas has no cards.");
  expect(await other.call("read_canvas")).toMatch(/^Failed: This app isn't connected/);

  await app.restart();
  expect(await codex.call("read_canvas")).toContain("The canvas has no cards.");
  await app.press("ctrl+comma");
  await app.click({ selector: ".settings-category", text: "AI agents" });
  await click("Disconnect Codex", "Disconnect");
  await expect.poll(codexSettings).toBe(CODEX_SETTINGS);
  expect(await codex.call("read_canvas")).toMatch(/^Failed: This app isn't connected/);

  // The rows are drawn again once the applications' files are read: a press before then can land on a moving row.
  await app.find(".settings-row", "CodexNot connected");
  await click("Other apps", "On");
  await expect.poll(() => other.call("read_canvas")).toContain("The canvas has no cards.");
  await app.click({ selector: ".settings button", text: "Copy command" });
  await expect.poll(() => app.desktop.clipboardText()).toMatch(/brindle'? --mcp$/);
  await app.click({ selector: ".settings button", text: "Copy prompt" });
  await expect.poll(() => app.desktop.clipboardText()).toContain("# Brindle plan: <name>");
});

test("a client that writes and never reads holds up neither saving nor other clients", async () => {
  const app = await launchApp({ files: withAccess });
  const other = await connect(app.home, "other");
  const before = residentBytes(Number(app.process.child.pid));
  const socket = connectSocket(join(app.home, ".local/state/app.brindle.desktop/brindle-agent"));
  onTestFinished(() => {
    socket.destroy();
  });
  socket.pause();
  const flooding = flood(socket, 6000);

  await app.press("n");
  await app.type("Written during the flood");
  await app.press("Escape");
  await expect
    .poll(() => app.savedCards().map(({ title }) => title), { timeout: 10_000 })
    .toEqual(["Written during the flood"]);
  expect(await other.call("read_canvas")).toContain("Written during the flood");
  expect(await flooding).toBeLessThan(1_000_000);
  expect(residentBytes(Number(app.process.child.pid)) - before).toBeLessThan(300 * 1024 * 1024);
});
