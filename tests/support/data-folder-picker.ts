import { mkdirSync } from "node:fs";
import type { App } from "./app";
import { canvasShown } from "./canvas-view";
import { until } from "./until";

const PICKER_ROLE = "GtkFileChooserDialog";

/** Answers the native folder picker that is about to open. */
export async function pick(app: App, folder: string): Promise<void> {
  mkdirSync(folder, { recursive: true });
  const picker = await until("the folder picker", () => app.desktop.windowId(PICKER_ROLE));
  await app.desktop.run("xdotool", "windowactivate", "--sync", picker);
  // Pasted, since the picker completes a path while it is being typed.
  await app.desktop.copy(folder);
  await app.press("ctrl+l", "ctrl+v");
  await until("the picker to close", async () => {
    if (!(await app.desktop.windowId(PICKER_ROLE))) return true;
    await app.desktop.run("xdotool", "key", "alt+s", "sleep", 0.3);
  });
}

/** Picks another place for the data folder from Settings, once a canvas is open. */
export async function changeLocation(app: App, folder: string): Promise<void> {
  await canvasShown(app);
  if ((await app.texts(".settings-panel")).length === 0) await app.press("ctrl+comma");
  await app.click({ selector: ".settings button", text: "Change location…" });
  await pick(app, folder);
}
