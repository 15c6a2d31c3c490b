import type { EstimateBasis } from "../../model/card";
import { hoursFromBasis, type Rates } from "../../model/rates";
import { applyPreset, clampRate, playbackSpeeds, presetOf, rateBounds, readingPresets } from "../../model/settings";
import { longTime } from "../../model/time";
import { el } from "../kit/dom";
import type { SettingsHost, SettingsPage } from "./settings-page";
import { numberField, settingsRow, settingsSwitch, settingsUnit } from "./settings-rows";

interface Example {
  lead: string;
  basis: EstimateBasis;
}

interface ReadingRate {
  member: "wordsPerMinute" | "minutesPerPage";
  label: string;
  description: string;
  unit: string;
  example: Example;
}

const READING_RATES: ReadingRate[] = [
  {
    member: "wordsPerMinute",
    label: "Words per minute",
    description: "Estimates reading time for articles, ebooks, and other text.",
    unit: "words/min",
    example: { lead: "At this pace, a 5,000-word article", basis: { measure: "words", count: 5000 } },
  },
  {
    member: "minutesPerPage",
    label: "Minutes per page",
    description: "Estimates reading time for books and documents when only the page count is available.",
    unit: "min/page",
    example: { lead: "At this pace, a 300-page book", basis: { measure: "pages", count: 300 } },
  },
];

const LECTURE: Example = { lead: "At this speed, a 2-hour lecture", basis: { measure: "duration", seconds: 7200 } };

export const estimatesPage: SettingsPage = {
  rows: (host) => [
    presetRow(host),
    ...READING_RATES.map((rate) => rateRow(host, rate)),
    playbackRow(host),
    el("p", "settings-note", "These settings apply only to new cards."),
  ],
};

function exampleText({ lead, basis }: Example, rates: Rates): string {
  return `${lead} takes about ${longTime(hoursFromBasis(basis, rates))}.`;
}

function presetRow(host: SettingsHost): HTMLElement {
  const label = "Preset";
  const control = settingsSwitch({
    name: label,
    choices: readingPresets.map((preset) => ({ value: preset.key, label: preset.label })),
    value: presetOf(host.settings().rates)?.key,
    onChoose: (key) => host.update({ rates: applyPreset(host.settings().rates, key) }),
  });
  return settingsRow({
    label,
    description: "Choose a reading pace or enter your own values below.",
    controls: [control],
  });
}

function rateRow(host: SettingsHost, { member, label, description, unit, example }: ReadingRate): HTMLElement {
  const field = numberField(label, host.settings().rates[member], rateBounds[member]);
  const extra = el("span", "settings-example", exampleText(example, host.settings().rates));
  const typedRates = (): Rates => {
    const { rates } = host.settings();
    return { ...rates, [member]: clampRate(member, field.valueAsNumber, rates[member]) };
  };
  field.addEventListener("input", () => extra.replaceChildren(exampleText(example, typedRates())));
  field.addEventListener("change", () => host.update({ rates: typedRates() }));
  return settingsRow({ label, description, controls: [field, settingsUnit(unit)], extra });
}

function playbackRow(host: SettingsHost): HTMLElement {
  const label = "Playback speed";
  const { rates } = host.settings();
  const control = settingsSwitch<number>({
    name: label,
    choices: playbackSpeeds.map((speed) => ({ value: speed, label: `${speed}×` })),
    value: rates.playbackSpeed,
    onChoose: (playbackSpeed) => host.update({ rates: { ...host.settings().rates, playbackSpeed } }),
  });
  return settingsRow({
    label,
    description: "Estimates playback time for videos, podcasts, and audio recordings.",
    controls: [control],
    extra: exampleText(LECTURE, rates),
  });
}
