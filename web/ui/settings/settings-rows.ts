import type { Bounds } from "../../model/settings";
import { openUrl } from "../../shell/opener";
import { el, keepFocusOnPress, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeButton } from "../kit/keys";
import { SegmentedSwitch, type SwitchOptions } from "../kit/segmented-switch";

const COPIED_MS = 1500;

export interface RowOptions {
  label: string;
  description?: string | string[];
  controls?: Node[];
  /** Stands under the descriptions; a text is shown as an example. */
  extra?: string | HTMLElement;
}

export function settingsRow({ label, description = [], controls = [], extra }: RowOptions): HTMLElement {
  const descriptions = [description].flat().map((line) => el("span", "settings-description", line));
  const text = el(
    "div",
    "settings-row-text",
    el("span", "settings-label", label),
    ...descriptions,
    typeof extra === "string" ? el("span", "settings-example", extra) : extra,
  );
  const row = el("div", "settings-row", text, controls.length > 0 && el("div", "settings-control", ...controls));
  row.classList.toggle("is-label-only", descriptions.length === 0 && !extra);
  return row;
}

export function settingsSection(title: string): HTMLElement {
  return el("h3", "settings-section", title);
}

export function settingsIntro(lines: string[]): HTMLElement {
  return el("div", "settings-intro", ...lines.map((line) => el("p", "settings-description", line)));
}

export function settingsSwitch<Value>(options: Omit<SwitchOptions<Value>, "size">): HTMLElement {
  const { element } = new SegmentedSwitch({ ...options, size: "panel" });
  element.classList.add("settings-switch");
  return element;
}

export function onOffSwitch(name: string, value: boolean, onChoose: (on: boolean) => void): HTMLElement {
  const choices = [
    { value: false, label: "Off" },
    { value: true, label: "On" },
  ];
  return settingsSwitch({ name, choices, value, onChoose });
}

export function settingsValue(text: string): HTMLElement {
  return el("span", "settings-value", text);
}

export function settingsUnit(text: string): HTMLElement {
  return el("span", "settings-unit", text);
}

/** Its `valueAsNumber` is NaN while it holds no number. */
export function numberField(label: string, value: number, bounds: Bounds): HTMLInputElement {
  const field = withAttributes(el("input", "settings-field"), {
    type: "number",
    "aria-label": label,
    min: String(bounds.min),
    max: String(bounds.max),
    step: String(bounds.step),
  });
  field.value = String(value);
  return field;
}

/** The terms and values of a usage summary. */
export function usageList(rows: readonly (readonly [string, string])[]): HTMLElement {
  return el("dl", "settings-usage", ...rows.flatMap(([term, value]) => [el("dt", "", term), el("dd", "", value)]));
}

export function flatButton(label: string, onClick: () => void): HTMLButtonElement {
  return keepFocusOnPress(makeButton("flat", () => onClick(), label));
}

export function externalLinkButton(label: string, url: string): HTMLButtonElement {
  const button = flatButton(label, () => void openUrl(url));
  button.classList.add("settings-link");
  button.title = `Opens ${url} in your browser`;
  button.append(makeIcon("external"));
  return button;
}

export function settingsSeparator(): HTMLElement {
  return withAttributes(el("span", "settings-separator", "·"), { "aria-hidden": "true" });
}

export function copyButton(label: string, text: () => string): HTMLButtonElement {
  let timer: ReturnType<typeof setTimeout> | undefined;
  const button = flatButton(label, async () => {
    try {
      await navigator.clipboard.writeText(text());
    } catch (error) {
      console.warn("the text could not be copied", error);
      return;
    }
    button.textContent = "Copied";
    clearTimeout(timer);
    timer = setTimeout(() => button.replaceChildren(label), COPIED_MS);
  });
  return button;
}
