import { invoke, isShell } from "./bridge";

/** Only the main window may, and only http, https, mailto and tel addresses. */
export async function openUrl(url: string): Promise<void> {
  if (isShell()) await invoke("plugin:opener|open_url", { url });
  else window.open(url, "_blank", "noopener,noreferrer");
}

export async function revealInDataFolder(path: string): Promise<void> {
  if (isShell()) await invoke("reveal_in_data_folder", { path });
}

export async function openInDataFolder(path: string): Promise<void> {
  if (isShell()) await invoke("open_in_data_folder", { path });
}
