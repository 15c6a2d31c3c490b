import { el } from "../kit/dom";
import { keyName, type Shortcut, shortcutSections } from "../kit/shortcuts";
import type { SettingsPage } from "./settings-page";
import { settingsRow, settingsSection } from "./settings-rows";

export const keyboardPage: SettingsPage = {
  rows: () =>
    shortcutSections.flatMap(({ title, shortcuts }) => [settingsSection(title), ...shortcuts.map(shortcutRow)]),
};

function shortcutRow({ does, keys }: Shortcut): HTMLElement {
  const captions = keys.flatMap((alternative, index) => [
    index > 0 && el("span", "settings-keys-or", "or"),
    ...alternative.map((key) => el("kbd", "settings-kbd", keyName(key))),
  ]);
  return settingsRow({ label: does, controls: [el("span", "settings-keys", ...captions)] });
}
