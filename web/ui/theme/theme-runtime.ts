import { isRecord, parseJson } from "../../model/checks";
import { Listeners } from "../../model/listeners";
import { defaultTheme, readTheme, type ThemeSettings } from "../../model/settings";
import { isShell } from "../../shell/bridge";
import { currentWindow } from "../../shell/windows";
import { cssVariables } from "./css-variables";
import { readStored, store } from "./local-storage";
import { type Scheme, setPalette, type Theme, themeFor } from "./theme";

/** `index.html` reads this copy to paint the right ground before anything else has loaded. */
const storageKey = "pelmarsh.theme";
const darkSystemQuery = "(prefers-color-scheme: dark)";

const subscribers = new Listeners();
let settings: ThemeSettings = readThemeCopy() ?? defaultTheme;
let applied: Theme | undefined;
/** Held, because the engine may collect a query that nothing refers to, and its listener with it. */
let darkSystem: MediaQueryList | undefined;

/** Call once in every window, before its view is built. */
export function startTheme(): void {
  darkSystem = matchMedia(darkSystemQuery);
  darkSystem.addEventListener("change", applyTheme);
  applyTheme();
  void syncWindowTheme();
}

export function setThemeSettings(next: ThemeSettings): void {
  const modeChanged = next.mode !== settings.mode;
  settings = next;
  applyTheme();
  if (modeChanged) void syncWindowTheme();
}

/** Answers the function that removes the callback again. */
export function onThemeChange(callback: () => void): () => void {
  return subscribers.add(callback);
}

function applyTheme(): void {
  const theme = themeFor(settings, darkSystem?.matches ?? false);
  saveThemeCopy();
  if (theme === applied) return;
  applied = theme;
  setPalette(theme.palette);
  const root = document.documentElement;
  for (const [name, value] of Object.entries(cssVariables())) root.style.setProperty(`--${name}`, value);
  root.style.colorScheme = theme.scheme;
  root.dataset.theme = theme.id;
  subscribers.emit();
}

/** The window's theme decides what the media query answers, so the page's theme is applied again after it. Only the main window may set it. */
async function syncWindowTheme(): Promise<void> {
  if (!isShell() || currentWindow().label !== "main") return;
  try {
    await currentWindow().setTheme(settings.mode === "system" ? null : settings.mode);
  } catch (error) {
    console.warn("The window's theme could not be set", error);
  }
  applyTheme();
}

function saveThemeCopy(): void {
  const ground = (mode: Scheme) => themeFor({ ...settings, mode }, false).palette.ground;
  store(storageKey, JSON.stringify({ settings, grounds: { light: ground("light"), dark: ground("dark") } }));
}

function readThemeCopy(): ThemeSettings | undefined {
  const copy = parseJson(readStored(storageKey) ?? "");
  return isRecord(copy) && "settings" in copy ? readTheme(copy.settings) : undefined;
}
