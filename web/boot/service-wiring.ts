import { version } from "../../config/app.json";
import { webFetch } from "../content/web-fetch";
import { usageStorage } from "../shell/app-local-file";
import { isMac, isShell } from "../shell/bridge";
import { onFinishRequest } from "../shell/lifecycle";
import { legalPageUrls, serviceBase } from "../shell/service-settings";
import { FeedbackForm } from "../ui/panels/feedback/feedback-form";
import { FirstRunWelcome } from "../ui/panels/first-run-welcome";
import { type FeedbackDiagnostics, feedbackSender } from "../update/feedback-client";
import { setUsageSink } from "../update/usage-marks";
import { PLATFORM_NAMES, type UsageContext, type UsagePlatform, usageSummaryRows } from "../update/usage-summary";
import { UsageTotals } from "../update/usage-totals";
import type { UsageLook } from "../update/usage-week";
import type { Workspace } from "../workspace/workspace";
import type { CanvasStage } from "./canvas-stage";
import type { SettingsWiring } from "./settings-wiring";

/** Linux stands where the desktop has no other name: the page runs there as well. */
function platform(): UsagePlatform {
  if (isMac()) return "macos";
  return navigator.userAgent.includes("Windows") ? "windows" : "linux";
}

function diagnostics(): FeedbackDiagnostics {
  return {
    version,
    platform: isShell() ? PLATFORM_NAMES[platform()] : "browser",
    theme: document.documentElement.dataset.theme ?? "",
  };
}

/** Needs no data folder, so that it works from the first moment; without the service, sending fails at once. */
export function buildFeedback({ stage }: CanvasStage): FeedbackForm {
  return new FeedbackForm(stage, { send: feedbackSender(webFetch(), serviceBase()), diagnostics });
}

/** Runs only where the maker's service is configured. A failure is logged and leaves the rest running. */
export async function startUsageTotals(
  workspace: Workspace,
  { stage }: CanvasStage,
  settings: SettingsWiring,
): Promise<void> {
  const base = serviceBase();
  if (!base) return;
  try {
    const usage = await UsageTotals.start({
      storage: await usageStorage(),
      fetcher: webFetch(),
      baseUrl: base,
      sharing: workspace.settings.shareUsage,
      context: { product: "pelmarsh", platform: platform() } satisfies UsageContext,
      look: (): UsageLook => ({
        canvasId: workspace.current.id,
        cards: [...workspace.app.scene.cards.values()],
        events: workspace.progressEvents,
        canvasCount: workspace.canvases.length,
      }),
    });
    setUsageSink(usage.mark);
    window.addEventListener("focus", () => usage.windowChanged(true));
    window.addEventListener("blur", () => usage.windowChanged(false));
    onFinishRequest(() => usage.flush());
    settings.changes.add(({ shareUsage }) => shareUsage !== undefined && void usage.sharingChanged(shareUsage));
    settings.hooks.usagePreview = () => {
      const summary = usage.preview();
      return summary && usageSummaryRows(summary);
    };
    settings.panel.refresh();
    if (!usage.answerDue) return;
    FirstRunWelcome(stage, {
      example: () => {
        const summary = usage.example();
        return summary && usageSummaryRows(summary);
      },
      legalPages: legalPageUrls(),
      answer: (share) => {
        void usage.answered();
        settings.hooks.update({ shareUsage: share });
      },
    });
  } catch (error) {
    console.error("usage totals failed to start", error);
  }
}
