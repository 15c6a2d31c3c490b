// @vitest-environment jsdom

import { expect, test, vi } from "vitest";
import { defaultSettings, type Settings } from "../../model/settings";
import type { UpdateState } from "../../update/update-state";
import { find, texts, typeInto } from "../kit/testing/page-queries";
import { type SettingsHooks, SettingsPanel } from "./settings-panel";
import { settingsIntro } from "./settings-rows";

function openSettings(stored: Partial<Settings> = {}, update: UpdateState = { kind: "off" }) {
  vi.useFakeTimers();
  document.body.replaceChildren();
  let settings = { ...defaultSettings, ...stored };
  const hooks: SettingsHooks = {
    settings: () => settings,
    update: (change) => {
      settings = { ...settings, ...change };
    },
    dataFolder: () => undefined,
    appUpdate: () => update,
    checkForUpdates: vi.fn(),
    installUpdate: vi.fn(),
  };
  const panel = new SettingsPanel(document.body, hooks);
  panel.open();
  return { panel, hooks };
}

const field = (label: string) => find<HTMLInputElement>(`input[aria-label="${label}"]`);

test.each([
  ["general", "Focus card limit", "2.6", "3"],
  ["general", "Focus card limit", "0", "1"],
  ["general", "Focus card limit", "", "5"],
  ["estimates", "Words per minute", "5", "50"],
  ["estimates", "Minutes per page", "2.6", "2.6"],
  ["estimates", "Minutes per page", "", "2.5"],
] as const)("%s: %s typed as '%s' is stored as %s", (category, label, typed, stored) => {
  openSettings().panel.show(category);
  typeInto(field(label), typed);
  field(label).dispatchEvent(new Event("change"));
  vi.advanceTimersToNextFrame();
  expect(field(label).value).toBe(stored);
});

test("the example follows the typing, and a preset keeps the playback speed", () => {
  const { panel, hooks } = openSettings({ rates: { wordsPerMinute: 240, minutesPerPage: 2.5, playbackSpeed: 1.25 } });
  panel.show("estimates");
  expect(texts(".switch-choice.is-active")).toEqual(["1.25×"]);
  typeInto(field("Words per minute"), "5");
  expect(texts(".settings-example").map((text) => text.split("about ")[1])).toEqual(["1h 40m.", "12h 30m.", "1h 36m."]);
  find(".switch-choice", "Fast").click();
  expect(hooks.settings().rates).toEqual({ wordsPerMinute: 350, minutesPerPage: 1.5, playbackSpeed: 1.25 });
});

test("usage sharing is offered once the totals run, with the summary while it is on", () => {
  const { panel, hooks } = openSettings();
  expect(texts(".settings-label, .settings-value")).toEqual([
    "Data folder",
    "Browser storage (development only)",
    "Focus card limit",
  ]);
  hooks.usagePreview = () => (hooks.settings().shareUsage ? [["Canvases", "2"]] : undefined);
  panel.show("general");
  find(".switch-choice", "On").click();
  vi.advanceTimersToNextFrame();
  expect(texts(".settings-usage > *")).toEqual(["Canvases", "2"]);
});

test.each([
  [{}, []],
  [{ privacy: "https://example.com/privacy" }, ["Privacy Policy"]],
  [
    {
      terms: "https://example.com/terms",
      licenseAgreement: "https://example.com/eula",
      privacy: "https://example.com/p",
    },
    ["Terms of Service", "License Agreement", "Privacy Policy"],
  ],
])("the About page links to the legal pages that are set: %j", (pages, links) => {
  const { panel, hooks } = openSettings();
  hooks.legalPages = () => pages;
  panel.show("about");
  expect(texts(".settings-link")).toEqual(links);
});

test("a page from outside is listed, and reopening returns to it without its licenses view", () => {
  const { panel } = openSettings();
  const panelClosed = vi.fn();
  panel.setPage("about", {
    rows: () => [settingsIntro(["Version"])],
    licenseRows: () => [settingsIntro(["Notices"])],
    panelClosed,
  });
  expect(texts(".settings-category")).toContain("About");
  panel.show("about", true);
  expect(texts(".settings-heading, .settings-body")).toEqual(["Open-source licenses", "Notices"]);
  panel.toggle();
  panel.toggle();
  expect(texts(".settings-heading, .settings-body")).toEqual(["About", "Version"]);
  expect(panelClosed).toHaveBeenCalledOnce();
});

test.each([
  [{ kind: "off" }, [], "doesn't update itself"],
  [{ kind: "upToDate" }, ["Check for updates"], "up to date"],
  [{ kind: "downloading", version: "0.5.0" }, [], "Downloading version 0.5.0"],
  [{ kind: "ready", version: "0.5.0" }, ["Restart to update"], "Version 0.5.0 is ready"],
] as const)("About shows the version and the update state %o", (state, buttons, says) => {
  const { hooks } = openSettings({}, state);
  document.querySelector<HTMLElement>(".settings-category:last-of-type")?.click();
  const rows = texts(".settings-row");
  expect(rows[0]).toContain("0.4.3");
  expect(rows[1]).toContain(says);
  const controls = [...document.querySelectorAll<HTMLElement>(".settings-row:nth-child(2) .flat")];
  expect(controls.map((button) => button.textContent)).toEqual(buttons);
  controls[0]?.click();
  expect([hooks.checkForUpdates, hooks.installUpdate].map((hook) => vi.mocked(hook).mock.calls.length)).toEqual(
    state.kind === "upToDate" ? [1, 0] : state.kind === "ready" ? [0, 1] : [0, 0],
  );
});
