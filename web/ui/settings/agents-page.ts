import type { ActivityEntry } from "../../agent/activity";
import type { AgentService } from "../../agent/agent-bridge";
import {
  type ClientId,
  type ClientLink,
  type ClientStatus,
  clientIdOf,
  clientNames,
  relayCommand,
} from "../../agent/clients";
import { CHAT_PLAN_PROMPT } from "../../agent/plan-format";
import { errorText } from "../../model/checks";
import { shortened } from "../../model/phrases";
import { el, withAttributes } from "../kit/dom";
import type { SettingsHost, SettingsPage } from "./settings-page";
import { copyButton, flatButton, onOffSwitch, settingsRow, settingsSection } from "./settings-rows";

const SHOWN_ACTIVITY = 8;
const SHOWN_TITLE_LENGTH = 60;
const ACTIVITY_TIME = { month: "short", day: "numeric", hour: "numeric", minute: "2-digit" } as const;

const linkTexts: Record<ClientLink, string> = {
  connected: "Connected",
  "not-connected": "Not connected",
  "not-installed": "Not found on this computer",
  "other-copy": "Connected to a copy of Brindle in another location",
  unreadable: "Its settings file is unreadable",
};

function chatPlanRow(): HTMLElement {
  return settingsRow({
    label: "Plan in any chat",
    description:
      "Give this prompt to any AI chat, then paste the plan it writes onto your canvas. The chat can't see your canvas.",
    controls: [copyButton("Copy prompt", () => CHAT_PLAN_PROMPT)],
  });
}

function accessRow(host: SettingsHost): HTMLElement {
  const { agentAccess } = host.settings();
  return settingsRow({
    label: "Agent access",
    description:
      "Let AI apps read the open canvas and add plans that you approve. What an app reads is sent to its AI provider. Connecting an app turns this on.",
    controls: [onOffSwitch("Agent access", agentAccess, (on) => host.update({ agentAccess: on }))],
  });
}

function otherAppsRow(host: SettingsHost, executable: string): HTMLElement {
  const { agentOtherApps } = host.settings();
  const command = relayCommand(executable);
  const commandLine = el(
    "div",
    "settings-control settings-command",
    el("code", "settings-value", command),
    copyButton("Copy command", () => command),
  );
  return settingsRow({
    label: "Other apps",
    description: "Give the same access to any app on this computer that runs this command as an MCP server.",
    controls: [onOffSwitch("Other apps", agentOtherApps, (on) => host.update({ agentOtherApps: on }))],
    extra: commandLine,
  });
}

function activityRow({ at, client, tool, plan }: ActivityEntry): HTMLElement {
  const id = clientIdOf(client);
  const who = id ? clientNames[id] : client || "An app";
  return settingsRow({
    label:
      tool === "read_canvas"
        ? `${who} read the canvas`
        : `${who} added ${plan ? `“${shortened(plan, SHOWN_TITLE_LENGTH)}”` : "a plan"}`,
    controls: [el("time", "settings-description", new Date(at).toLocaleString("en-US", ACTIVITY_TIME))],
  });
}

/** The settings page "AI agents". Without the agent service only the chat prompt is of any use. */
export class AgentsPage implements SettingsPage {
  private statuses: readonly ClientStatus[] = [];
  /** How the last change to each application went, for as long as the panel stays open. */
  private readonly notices = new Map<ClientId, { text: string; failed?: true }>();
  /** The page was drawn before the service had started, so the states were never asked for. */
  private drawnWithoutService = false;

  constructor(private readonly agents: () => AgentService | undefined) {}

  rows(host: SettingsHost): Node[] {
    const service = this.agents();
    this.drawnWithoutService ||= !service;
    if (!service) return [chatPlanRow()];
    if (this.drawnWithoutService) void this.shown(host);
    const activity = service.activity().slice(0, SHOWN_ACTIVITY).map(activityRow);
    return [
      accessRow(host),
      chatPlanRow(),
      settingsSection("Apps"),
      ...(Object.keys(clientNames) as ClientId[]).map((client) => this.clientRow(host, service, client)),
      otherAppsRow(host, service.executable),
      settingsSection("Recent activity"),
      activity.length > 0
        ? el("div", "settings-activity", ...activity)
        : el("p", "settings-description", "No app has used your canvas yet."),
    ];
  }

  async shown(host: SettingsHost): Promise<void> {
    const service = this.agents();
    this.drawnWithoutService = !service;
    if (!service) return;
    try {
      this.statuses = await service.clients();
      host.refresh();
    } catch (error) {
      console.warn("AI apps' settings could not be read", error);
    }
  }

  panelClosed(): void {
    this.drawnWithoutService = false;
    this.statuses = [];
    this.notices.clear();
  }

  private clientRow(host: SettingsHost, service: AgentService, client: ClientId): HTMLElement {
    const link = this.statuses.find((status) => status.client === client)?.link;
    const notice = this.notices.get(client);
    const button = (label: string, connect: boolean) =>
      withAttributes(
        flatButton(label, () => this.setConnected(host, service, client, connect)),
        { "aria-label": `${connect ? "Connect" : "Disconnect"} ${clientNames[client]}` },
      );
    const controls: Node[] = [];
    if (link === "not-connected" || link === "unreadable") controls.push(button("Connect", true));
    if (link === "other-copy") controls.push(button("Use this copy", true));
    if (link === "connected" || link === "other-copy") controls.push(button("Disconnect", false));
    return settingsRow({
      label: clientNames[client],
      description: link ? linkTexts[link] : "Checking…",
      controls,
      extra: notice?.failed ? el("span", "settings-example is-failure", notice.text) : notice?.text,
    });
  }

  private async setConnected(host: SettingsHost, service: AgentService, client: ClientId, on: boolean): Promise<void> {
    try {
      this.statuses = await (on ? service.connect(client) : service.disconnect(client));
      this.notices.set(client, { text: `Restart ${clientNames[client]} to finish.` });
      if (on) host.update({ agentAccess: true });
    } catch (error) {
      this.notices.set(client, { text: errorText(error), failed: true });
    }
    host.refresh();
  }
}
