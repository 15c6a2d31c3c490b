import { version } from "../../config/app.json";
import { type AgentService, type AgentTools, startAgentBridge } from "../agent/agent-bridge";
import { AgentsPage } from "../ui/settings/agents-page";
import { markFeature, markRoute } from "../update/usage-marks";
import type { Workspace } from "../workspace/workspace";
import type { SettingsWiring } from "./settings-wiring";

/** The service is present once the bridge has started. */
export interface AgentWiring {
  service?: AgentService;
  refresh(): void;
}

export function buildAgents({ panel }: SettingsWiring): AgentWiring {
  const agents: AgentWiring = { refresh: () => panel.refreshAgents() };
  panel.setPage("agents", new AgentsPage(() => agents.service));
  return agents;
}

/** The main view goes on without agents when this fails. */
export async function startAgents(workspace: Workspace, agents: AgentWiring, showCanvas: () => void): Promise<void> {
  const tools: AgentTools = {
    readCanvas: async () => {
      markFeature("agent-read");
      await workspace.whenLoaded();
      return workspace.outline();
    },
    addPlan: async (text) => {
      await workspace.whenLoaded();
      if (workspace.isSuspended) throw new Error("Brindle is about to restart. Try again in a moment.");
      showCanvas();
      markRoute("agent");
      const report = await workspace.addPlan(text);
      await workspace.flush();
      return report;
    },
  };
  try {
    agents.service = await startAgentBridge({
      tools: () => (workspace.settings.agentAccess ? tools : undefined),
      otherApps: () => workspace.settings.agentOtherApps,
      appVersion: version,
      reportError: (error) => console.error("agent access", error),
      activityChanged: agents.refresh,
    });
    // The page may already be open, without the applications.
    agents.refresh();
  } catch (error) {
    console.error("agent access failed to start", error);
  }
}
