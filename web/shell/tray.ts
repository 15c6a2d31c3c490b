import { invoke, listen } from "./bridge";

export interface TrayOptions {
  tooltip: string;
  items: { id: string; text: string; action(): void }[];
  /** A left click on the icon, which does not open the menu. */
  onClick(): void;
}

/** Shows the application's icon in the tray, in place of any earlier one. A desktop without a tray is no failure. */
export async function createTray({ tooltip, items, onClick }: TrayOptions): Promise<void> {
  await listen("shell:tray-clicked", () => onClick());
  await listen<string>("shell:tray-item", ({ payload }) => items.find((item) => item.id === payload)?.action());
  await invoke("plugin:tray|create", { tooltip, items: items.map(({ id, text }) => ({ id, text })) });
}
