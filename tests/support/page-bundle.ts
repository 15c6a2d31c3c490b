import { build, type Rolldown } from "vite";
import type { AppWindow } from "./app-window";

const bundles = new Map<string, Promise<string>>();

async function bundle(entry: string): Promise<string> {
  const lib = { entry, formats: ["iife" as const], name: "modules" };
  const [result] = (await build({
    configFile: false,
    logLevel: "silent",
    build: { lib, write: false },
  })) as Rolldown.RolldownOutput[];
  return result?.output[0].code ?? "";
}

/** Runs a module, with all that it imports, in a window's page. */
export async function loadIntoPage(window: AppWindow, entry: string): Promise<void> {
  const source = bundles.get(entry) ?? bundle(entry);
  bundles.set(entry, source);
  await window.evaluate((code) => void new Function(code)(), await source);
}
