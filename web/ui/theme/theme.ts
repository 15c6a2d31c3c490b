import type { ThemeSettings } from "../../model/settings";
import { nightPalette } from "./night";
import { type Palette, paperPalette } from "./paper";

export type Scheme = "light" | "dark";

export interface Theme {
  id: string;
  name: string;
  scheme: Scheme;
  palette: Palette;
}

const paper: Theme = { id: "paper", name: "Paper", scheme: "light", palette: paperPalette };
const night: Theme = { id: "night", name: "Night", scheme: "dark", palette: nightPalette };

export const themes: readonly Theme[] = [paper, night];

const defaultThemes: Record<Scheme, Theme> = { light: paper, dark: night };

/** A setting that names no theme, or a theme of the other scheme, gives the scheme's default theme. */
export function themeFor(settings: ThemeSettings, systemIsDark: boolean): Theme {
  const systemScheme = systemIsDark ? "dark" : "light";
  const scheme = settings.mode === "system" ? systemScheme : settings.mode;
  return themes.find((theme) => theme.id === settings[scheme] && theme.scheme === scheme) ?? defaultThemes[scheme];
}

/** The palette in force. Read a colour from it at the moment of drawing, never ahead of time. */
export let palette: Palette = paperPalette;

export function setPalette(next: Palette): void {
  palette = next;
}

export function paletteScheme(): Scheme {
  return themes.find((theme) => theme.palette === palette)?.scheme ?? "light";
}
