import { resolve } from "node:path";
import type { WindowOptions } from "../../../web/shell/windows";
import type { App } from "../../support/app";
import type { AppWindow } from "../../support/app-window";
import { loadIntoPage } from "../../support/page-bundle";

/** The page's own bundle keeps its modules to itself, so these tests bring a second copy of web/shell. */
export async function loadShellModules(window: AppWindow): Promise<void> {
  await loadIntoPage(window, resolve(import.meta.dirname, "page-modules.ts"));
}

/** A window on the page of a card that does not exist: under a label of its own, the main page leaves it alone. */
export async function openWindow(app: App, label: string, options: Partial<WindowOptions> = {}): Promise<AppWindow> {
  const defaults = { url: "/?card=none%2Fnone", title: label, width: 300, height: 200 };
  await app.invoke("plugin:window|create", { label, ...defaults, ...options });
  const window = await app.window(label);
  await loadShellModules(window);
  return window;
}

/** What the page has heard since the last look. */
export function takeHeard(window: AppWindow): Promise<unknown[]> {
  return window.evaluate(() => heard.splice(0));
}

export function heardBy(window: AppWindow): () => Promise<unknown[]> {
  return () => window.evaluate(() => heard);
}
