import { isMac } from "../../shell/bridge";
import { quit } from "../../shell/lifecycle";
import { createTray } from "../../shell/tray";
import { currentWindow } from "../../shell/windows";

/** Answers true when the program must not end yet; it then ends by itself when that changes. */
let holdEnding: (end: () => void) => Promise<boolean> = async () => false;

/** Lets the main view keep the program from ending while something is unsaved. */
export function guardEnding(hold: (end: () => void) => Promise<boolean>): void {
  holdEnding = hold;
}

async function quitUnlessHeld(): Promise<void> {
  if (!(await holdEnding(() => void quit()))) await quit();
}

export async function showMain(): Promise<void> {
  const main = currentWindow();
  await main.show();
  await main.unminimize();
  await main.setFocus();
}

/** While `anythingOut` holds, closing the main window only hides it: the small windows depend on its page. */
export async function hideInsteadOfClosing(anythingOut: () => boolean): Promise<void> {
  const main = currentWindow();
  await main.onCloseRequested(async (request) => {
    if (!anythingOut() && !isMac()) {
      if (await holdEnding(() => void quit())) request.preventDefault();
      return;
    }
    request.preventDefault();
    await main.hide();
  });
}

export async function installTray(): Promise<void> {
  if (isMac()) return;
  await createTray({
    tooltip: "Brindle",
    items: [
      { id: "show", text: "Show Brindle", action: () => void showMain() },
      { id: "quit", text: "Quit", action: () => void quitUnlessHeld() },
    ],
    onClick: () => void showMain(),
  });
}
