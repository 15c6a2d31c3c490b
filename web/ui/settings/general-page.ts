import { clampNowLimit, nowLimitBounds } from "../../model/settings";
import { usageSharingText } from "../../update/usage-summary";
import type { SettingsHost, SettingsPage } from "./settings-page";
import {
  flatButton,
  numberField,
  onOffSwitch,
  settingsRow,
  settingsUnit,
  settingsValue,
  usageList,
} from "./settings-rows";

export interface DataFolderEntry {
  location: string;
  reveal?(): void;
  change?(): void;
}

type UsagePreview = () => readonly (readonly [string, string])[] | undefined;

export interface GeneralHooks {
  /** Nothing while the data lives in the browser's storage. */
  dataFolder(): DataFolderEntry | undefined;
  /** Absent until the usage totals run. Answers the rows of this week's summary, or nothing while sharing is off. */
  usagePreview?: UsagePreview;
}

export function generalPage(hooks: GeneralHooks): SettingsPage {
  return {
    rows: (host) => [
      dataFolderRow(hooks.dataFolder()),
      focusLimitRow(host),
      ...(hooks.usagePreview ? [usageRow(host, hooks.usagePreview)] : []),
    ],
  };
}

function dataFolderRow(folder: DataFolderEntry | undefined): HTMLElement {
  const controls = [settingsValue(folder?.location ?? "Browser storage (development only)")];
  if (folder?.reveal) controls.push(flatButton("Open folder", folder.reveal));
  if (folder?.change) controls.push(flatButton("Change location…", folder.change));
  return settingsRow({
    label: "Data folder",
    description: [
      "Brindle stores each canvas and its contents in a separate folder here. To back up all your canvases, copy the entire data folder.",
      "Brindle doesn't sync your data. If you use a synced folder, open Brindle on only one computer at a time.",
    ],
    controls,
  });
}

function focusLimitRow(host: SettingsHost): HTMLElement {
  const label = "Focus card limit";
  const field = numberField(label, host.settings().nowLimit, nowLimitBounds);
  field.addEventListener("change", () =>
    host.update({ nowLimit: clampNowLimit(field.valueAsNumber, host.settings().nowLimit) }),
  );
  return settingsRow({
    label,
    description:
      "Set the maximum number of cards in Focus. When Focus is full, remove a card from Focus or raise the limit to add another.",
    controls: [field, settingsUnit("cards")],
  });
}

function usageRow(host: SettingsHost, preview: UsagePreview): HTMLElement {
  const label = "Share usage data";
  const summary = preview();
  return settingsRow({
    label,
    description: [
      usageSharingText,
      summary ? "This week's summary so far" : "While sharing is off, Brindle doesn't collect or send usage data.",
    ],
    controls: [onOffSwitch(label, host.settings().shareUsage, (shareUsage) => host.update({ shareUsage }))],
    extra: summary && usageList(summary),
  });
}
