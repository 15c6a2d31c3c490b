import { fonts } from "./fonts";
import { uiMetrics, unitMetrics } from "./metrics";
import { palette } from "./theme";

const kebab = (key: string) => key.replace(/[A-Z]/g, (capital) => `-${capital.toLowerCase()}`);

/** The custom properties that the style sheet reads, by name without the leading dashes. */
export function cssVariables(): Record<string, string> {
  const { space, groupRenameMinWidth: _scriptOnly, ...lengths } = uiMetrics;
  return Object.fromEntries([
    ...Object.entries(palette).map(([key, value]) => [kebab(key), value]),
    ["font-family", fonts.family],
    ["font-family-mono", fonts.mono],
    ["font-family-hand", fonts.hand],
    ...Object.entries(lengths).map(([key, px]) => [kebab(key), `${px}px`]),
    ["radius-pill", "999px"],
    ...Object.entries(unitMetrics).map(([key, em]) => [`unit-${key}`, `${em}em`]),
    ...space.map((px, index) => [`space-${index + 1}`, `${px}px`]),
  ]);
}
