import { isMac } from "../../shell/bridge";
import { quit } from "../../shell/lifecycle";
import { createTray } from "../../shell/tray";
import { currentWindow } from "../../shell/windows";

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
    if (!anythingOut() && !isMac()) return;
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
      { id: "quit", text: "Quit", action: () => void quit() },
    ],
    onClick: () => void showMain(),
  });
}
