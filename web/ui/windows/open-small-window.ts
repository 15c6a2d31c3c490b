import { createWindow, type ShellWindow, type WindowOptions, windowByLabel } from "../../shell/windows";
import type { WindowPlace } from "./window-records";

export type SmallWindowOptions = Pick<WindowOptions, "url" | "title" | "width" | "height" | "visible">;

/** Makes a floating window at its remembered place, or adopts the one that outlived a reload of the main page. */
export async function openSmallWindow(
  label: string,
  { x, y, pinned }: WindowPlace,
  options: SmallWindowOptions,
): Promise<ShellWindow> {
  const existing = await windowByLabel(label);
  return (
    existing ?? createWindow(label, { ...options, x, y, alwaysOnTop: pinned, transparent: true, skipTaskbar: true })
  );
}
