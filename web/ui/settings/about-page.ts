import { version } from "../../../config/app.json";
import type { LegalPageUrls } from "../../shell/service-settings";
import type { UpdateState } from "../../update/update-state";
import { el } from "../kit/dom";
import type { SettingsHost, SettingsPage } from "./settings-page";
import { externalLinkButton, flatButton, settingsRow, settingsValue } from "./settings-rows";

const NOTICES_URL = "/licences/third-party-notices.txt";

/** What the About page shows of updates and does with them. */
export interface UpdateHooks {
  /** `off` until the update client has started. The panel's `refreshAbout` follows every change. */
  appUpdate(): UpdateState;
  /** Asks the update service now and downloads what it offers. */
  checkForUpdates(): Promise<void> | void;
  /** Saves everything, then installs the ready update and restarts. */
  installUpdate(): void;
  /** The maker's legal pages whose addresses are set; absent in a build without them. */
  legalPages?(): Partial<LegalPageUrls>;
}

const LEGAL_PAGES: [keyof LegalPageUrls, string][] = [
  ["terms", "Terms of Service"],
  ["licenseAgreement", "License Agreement"],
  ["privacy", "Privacy Policy"],
];

/** A row of links to the legal pages, or nothing when none is set. */
function legalRow(pages: Partial<LegalPageUrls>): HTMLElement[] {
  const links = LEGAL_PAGES.flatMap(([page, label]) => {
    const url = pages[page];
    return url ? [externalLinkButton(label, url)] : [];
  });
  return links.length > 0 ? [settingsRow({ label: "Terms and privacy", controls: links })] : [];
}

function updateDescription(state: UpdateState): string {
  switch (state.kind) {
    case "off":
      return "This copy of Brindle doesn't update itself.";
    case "idle":
      return "Brindle looks for a new version once a day.";
    case "checking":
      return "Looking for a new version…";
    case "upToDate":
      return "Brindle is up to date.";
    case "downloading":
      return `Downloading version ${state.version}…`;
    case "ready":
      return `Version ${state.version} is ready. Brindle restarts to install it.`;
    case "failed":
      return "Brindle couldn't check for updates. Try again later.";
  }
}

function updateControls(state: UpdateState, hooks: UpdateHooks): HTMLElement[] {
  switch (state.kind) {
    case "ready":
      return [flatButton("Restart to update", () => hooks.installUpdate())];
    case "idle":
    case "upToDate":
    case "failed":
      return [flatButton("Check for updates", () => hooks.checkForUpdates())];
    case "off":
    case "checking":
    case "downloading":
      return [];
  }
}

/** The version, the update state, and the way to the licences of what Brindle is built with. */
export function AboutPage(hooks: UpdateHooks): SettingsPage {
  return {
    rows: (host) => [
      settingsRow({ label: "Version", controls: [settingsValue(version)] }),
      settingsRow({
        label: "Updates",
        description: updateDescription(hooks.appUpdate()),
        controls: updateControls(hooks.appUpdate(), hooks),
      }),
      settingsRow({
        label: "Open-source licenses",
        description: "Brindle is built with open-source software. Its licenses are shipped with it.",
        controls: [flatButton("View licenses", () => host.show("about", true))],
      }),
      ...legalRow(hooks.legalPages?.() ?? {}),
    ],
    licenseRows: OpenSourceLicensesPage,
  };
}

/** The notices that the build gathered from every package in the page, its workers and fonts, and the shell. */
export function OpenSourceLicensesPage(host: SettingsHost): Node[] {
  const text = el("pre", "settings-licenses", "Loading…");
  void fetch(NOTICES_URL)
    .then((response) => (response.ok ? response.text() : Promise.reject(new Error(`status ${response.status}`))))
    .then(
      (notices) => {
        text.textContent = notices;
      },
      (error) => {
        console.warn("the licence notices could not be read", error);
        text.textContent = "The licenses couldn't be read.";
      },
    );
  return [
    el(
      "div",
      "settings-licenses-head",
      flatButton("Back to About", () => host.show("about")),
    ),
    text,
  ];
}
