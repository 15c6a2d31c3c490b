import { contextMenuGuard } from "../ui/kit/context-menu-guard";
import { installTooltips } from "../ui/kit/tooltips";
import { startMainView } from "./main-view";

/** Every window loads the same page. Its address decides, once, what the window is. */
export async function startApp(): Promise<void> {
  const app = document.getElementById("app");
  if (!app) throw new Error("#app is missing from index.html");
  installTooltips();
  contextMenuGuard();
  await startMainView(app);
}
