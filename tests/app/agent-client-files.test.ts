import { chmodSync, readFileSync, statSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";
import { launchApp } from "../support/use-app";

const CLAUDE_CODE = '{\n  "numStartups": 3\n}\n';
const CODEX_INLINE = 'model = "o3"\nmcp_servers = { docs = { command = "npx" } }\n';

test("a settings file that Brindle must not or cannot edit keeps its bytes, and its row says why", async () => {
  const app = await launchApp({ files: { ".claude.json": CLAUDE_CODE, ".codex/config.toml": CODEX_INLINE } });
  const claudeCode = join(app.home, ".claude.json");
  chmodSync(claudeCode, 0o444);
  const click = (name: string, text: string) =>
    app.click({ selector: `.settings-row:has([aria-label="${name}"]) button`, text });
  const row = (client: string) =>
    app.texts(".settings-row").then((rows) => rows.find((text) => text.startsWith(client)));

  await app.click('.title-bar-tool[aria-label^="Settings"]');
  await app.click({ selector: ".settings-category", text: "AI agents" });
  await app.find(".settings-row", "Claude CodeNot connected");
  await click("Connect Claude Code", "Connect");
  await expect
    .poll(() => row("Claude Code"))
    .toBe("Claude CodeNot connectedThis app's settings file is read-only, so Brindle changed nothing.Connect");
  await click("Connect Codex", "Connect");
  await expect
    .poll(() => row("Codex"))
    .toBe(
      "CodexNot connectedBrindle can't edit this app's servers, because its settings file lists them all in one inline table, so it changed nothing.Connect",
    );

  expect([readFileSync(claudeCode, "utf8"), statSync(claudeCode).mode & 0o777]).toEqual([CLAUDE_CODE, 0o444]);
  expect(readFileSync(join(app.home, ".codex/config.toml"), "utf8")).toBe(CODEX_INLINE);
});
