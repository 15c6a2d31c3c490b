import type { Settings } from "../../model/settings";
import type { IconName } from "../kit/icons";

/** In the order of the navigation list. */
export const settingsCategories = {
  general: { label: "General", icon: "controls" },
  estimates: { label: "Time estimates", icon: "hourglass" },
  appearance: { label: "Appearance", icon: "palette" },
  agents: { label: "AI agents", icon: "bot" },
  keyboard: { label: "Keyboard", icon: "keyboard" },
  about: { label: "About", icon: "info" },
} satisfies Record<string, { label: string; icon: IconName }>;

export type SettingsCategory = keyof typeof settingsCategories;

/** What the panel lends to its pages. */
export interface SettingsHost {
  settings(): Settings;
  /** Stores a change, then rebuilds the page where it stands. */
  update(change: Partial<Settings>): void;
  show(category: SettingsCategory, licenses?: boolean): void;
  refresh(): void;
}

/** A page keeps nothing in its rows: they are built afresh after every change. */
export interface SettingsPage {
  rows(host: SettingsHost): Node[];
  /** The rows of the "Open-source licenses" view under this page. */
  licenseRows?(host: SettingsHost): Node[];
  /** The user turned to the page. Rebuilds do not count. */
  shown?(host: SettingsHost): void;
  panelClosed?(): void;
}
