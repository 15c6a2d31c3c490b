import { isShell } from "../shell/bridge";
import { contextMenuGuard } from "../ui/kit/context-menu-guard";
import { installTooltips } from "../ui/kit/tooltips";
import { isFocusPadUrl, parsePopOutUrl } from "../ui/windows/window-routes";
import { startEarlyReads } from "./early-reads";

/** Every window loads the same page. Its address decides, once, what the window is, and it loads only that. */
export async function startApp(): Promise<void> {
  const app = document.getElementById("app");
  if (!app) throw new Error("#app is missing from index.html");
  installTooltips();
  contextMenuGuard();
  const card = isShell() && parsePopOutUrl(location.search);
  if (card) return (await import("../ui/windows/pop-out-window")).PopOutWindow(app, card);
  if (isShell() && isFocusPadUrl(location.search))
    return (await import("../ui/windows/focus-pad-window")).FocusPadWindow(app);
  const early = isShell() ? startEarlyReads() : undefined;
  // Seen where the main view awaits it, on the fatal screen.
  early?.catch(() => {});
  return (await import("./main-view")).startMainView(app, early);
}
