import { Client } from "@modelcontextprotocol/sdk/client/index.js";
import { StdioClientTransport } from "@modelcontextprotocol/sdk/client/stdio.js";
import { expect, test } from "vitest";
import { defaultSettings } from "../../web/model/settings";
import { newManifest } from "../../web/store/manifest";
import { type App, EXECUTABLE } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import { storedCanvas } from "../support/stored-canvas";
import { launchApp } from "../support/use-app";

const GOALS = 3000;
const PLAN = `# Brindle plan: Long\n${Array.from({ length: GOALS }, (_, n) => `- Goal ${n + 1}`).join("\n")}`;
const settings = { ...defaultSettings, agentAccess: true, agentOtherApps: true };
const files = {
  ...storedCanvas("Birds", {}),
  "Documents/Brindle/brindle.json": JSON.stringify({ ...newManifest(new Date()), settings }),
};

const notes = (app: App) => app.savedPaths().filter((path) => /^canvases\/Birds\/Notes\/.+\.md$/.test(path));
const groups = (app: App) =>
  app
    .savedPaths()
    .filter((path) => /groups\/.*\.json$/.test(path))
    .map((path) => JSON.parse(app.savedText(path) ?? "{}"));

test("a long plan that the program is ended in the middle of lands whole or not at all", async () => {
  const app = await launchApp({ files });
  const client = new Client({ name: "planner", version: "1" });
  await client.connect(
    new StdioClientTransport({
      command: EXECUTABLE,
      args: ["--mcp"],
      env: { HOME: app.home, PATH: process.env.PATH ?? "" },
    }),
  );
  // Its answer never comes: the program is ended before the plan has all landed.
  void client.callTool({ name: "add_plan", arguments: { plan: PLAN } }).catch(() => undefined);
  const begun = () => notes(app).length > 0 || app.savedText("canvases/Birds/.brindle/plan-landing.json") !== undefined;
  await expect.poll(begun, { timeout: 60_000 }).toBe(true);
  // The relay would start the program again for the request that it still holds.
  await client.close();
  await app.restart();
  await canvasShown(app);

  const cards = app.savedCards("Birds");
  const outcome = { cards: cards.length, notes: notes(app).length, grouped: groups(app)[0]?.cardIds.length ?? 0 };
  expect([
    { cards: 0, notes: 0, grouped: 0 },
    { cards: GOALS, notes: GOALS, grouped: GOALS },
  ]).toContainEqual(outcome);
});
