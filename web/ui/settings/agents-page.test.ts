// @vitest-environment jsdom

import { expect, test, vi } from "vitest";
import type { AgentService } from "../../agent/agent-bridge";
import type { ClientStatus } from "../../agent/clients";
import { defaultSettings } from "../../model/settings";
import { find, texts } from "../kit/testing/page-queries";
import { AgentsPage } from "./agents-page";
import { SettingsPanel } from "./settings-panel";

const READ_ONLY = "This app's settings file is read-only, so Brindle changed nothing.";

const statuses: ClientStatus[] = [
  { client: "claude-desktop", link: "not-installed" },
  { client: "claude-code", link: "not-connected" },
  { client: "codex", link: "connected" },
];

function openAgentsPage() {
  vi.useFakeTimers();
  document.body.replaceChildren();
  const panel = new SettingsPanel(document.body, {
    settings: () => defaultSettings,
    update: () => undefined,
    dataFolder: () => undefined,
    appUpdate: () => ({ kind: "off" }),
    checkForUpdates: vi.fn(),
    installUpdate: vi.fn(),
  });
  let service: AgentService | undefined;
  panel.setPage("agents", new AgentsPage(() => service));
  panel.open("agents");
  const start = (started: AgentService) => {
    service = started;
    panel.refreshAgents();
  };
  return { start };
}

/** The page is drawn again on the next frame. */
const frames = () => vi.advanceTimersByTimeAsync(100);
const appRows = () => texts(".settings-row").filter((text) => /^(Claude|Codex)/.test(text));

test("the apps' rows come when the service starts after the page was shown, and a refusal stays in its row", async () => {
  const { start } = openAgentsPage();
  expect(texts(".settings-label")).toEqual(["Plan in any chat"]);

  start({
    executable: "/bin/brindle",
    clients: async () => statuses,
    connect: () => Promise.reject(new Error(READ_ONLY)),
    disconnect: async () => statuses,
    activity: () => [],
  });
  await frames();
  expect(appRows()).toEqual([
    "Claude DesktopNot found on this computer",
    "Claude CodeNot connectedConnect",
    "CodexConnectedDisconnect",
  ]);

  find<HTMLButtonElement>('[aria-label="Connect Claude Code"]').click();
  await frames();
  expect(appRows()[1]).toBe(`Claude CodeNot connected${READ_ONLY}Connect`);
  expect(texts(".is-failure")).toEqual([READ_ONLY]);
});
