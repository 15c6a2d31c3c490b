import type { OutlineStyle } from "../../model/group-outline";
import type { ThemeMode } from "../../model/settings";
import { el, keepFocusOnPress, withAttributes } from "../kit/dom";
import { makeButton, setKeyActive } from "../kit/keys";
import { outlinePreview } from "./outline-preview";
import type { SettingsHost, SettingsPage } from "./settings-page";
import { settingsRow, settingsSwitch } from "./settings-rows";

const OUTLINES: { style: OutlineStyle; name: string }[] = [
  { style: "tight", name: "Wrapped" },
  { style: "contour", name: "Contour" },
];

export const appearancePage: SettingsPage = {
  rows: (host) => [themeRow(host), outlineRow(host), pointerRow(host)],
};

function themeRow(host: SettingsHost): HTMLElement {
  const label = "Theme";
  const control = settingsSwitch<ThemeMode>({
    name: label,
    choices: [
      { value: "light", label: "Light" },
      { value: "dark", label: "Dark" },
      { value: "system", label: "System" },
    ],
    value: host.settings().theme.mode,
    onChoose: (mode) => host.update({ theme: { ...host.settings().theme, mode } }),
  });
  return settingsRow({
    label,
    description: "Choose System to follow your computer's appearance.",
    controls: [control],
  });
}

function outlineRow(host: SettingsHost): HTMLElement {
  const label = "Group outline";
  const buttons = OUTLINES.map(({ style, name }) => {
    const choose = () => host.update({ groupOutline: style });
    const button = makeButton(
      "settings-outline",
      choose,
      outlinePreview(style),
      el("span", "settings-outline-name", name),
    );
    setKeyActive(button, style === host.settings().groupOutline);
    return keepFocusOnPress(button);
  });
  return settingsRow({
    label,
    description: "Outline the whole group or follow the edges of its cards.",
    controls: [withAttributes(el("div", "settings-outlines", ...buttons), { role: "group", "aria-label": label })],
  });
}

function pointerRow(host: SettingsHost): HTMLElement {
  const label = "Mouse pointer";
  const control = settingsSwitch({
    name: label,
    choices: [
      { value: false, label: "Brindle" },
      { value: true, label: "System" },
    ],
    value: host.settings().systemPointers,
    onChoose: (systemPointers) => host.update({ systemPointers }),
  });
  return settingsRow({
    label,
    description:
      "Use Brindle's pointers or your system's. System pointers follow the pointer size and color set on your computer.",
    controls: [control],
  });
}
