// @vitest-environment jsdom
import { beforeEach, expect, test, vi } from "vitest";
import { themeFor } from "./theme";

const root = document.documentElement;
const light = { mode: "light", light: "paper", dark: "night" } as const;
let system: EventTarget & { matches: boolean };

beforeEach(() => {
  vi.resetModules();
  localStorage.clear();
  system = Object.assign(new EventTarget(), { matches: false });
  vi.stubGlobal("matchMedia", () => system);
});

test.each([
  [{ ...light, mode: "system" }, true, "night"],
  [light, true, "paper"],
  [{ ...light, mode: "dark", dark: "paper" }, false, "night"],
  [{ ...light, light: "gone" }, false, "paper"],
] as const)("%j with a dark system %s gives %s", (settings, dark, id) => expect(themeFor(settings, dark).id).toBe(id));

test("follows the system and tells subscribers only when the theme changes", async () => {
  const { onThemeChange, setThemeSettings, startTheme } = await import("./theme-runtime");
  startTheme();
  const changed = vi.fn();
  onThemeChange(changed);
  setThemeSettings({ ...light, mode: "system" });
  expect(changed).not.toHaveBeenCalled();
  expect(JSON.parse(localStorage.getItem("pelmarsh.theme") ?? "")).toEqual({
    settings: { ...light, mode: "system" },
    grounds: { light: "#f6f4ee", dark: "#202320" },
  });

  system.matches = true;
  system.dispatchEvent(new Event("change"));
  expect(changed).toHaveBeenCalledOnce();
  expect((await import("./theme")).palette.ground).toBe("#202320");
  const names = ["key-primary-face-mid", "small-key-depth", "unit-row", "space-6", "group-rename-min-width"];
  expect(names.map((name) => root.style.getPropertyValue(`--${name}`))).toEqual([
    "#36473a",
    "3px",
    "2.1em",
    "32px",
    "",
  ]);
});

test.each([
  ['{"settings":{"mode":"dark"}}', "night"],
  ['{"mode":"dark"}', "paper"],
  ["{", "paper"],
])("starts from the stored copy %s as %s", async (copy, id) => {
  localStorage.setItem("pelmarsh.theme", copy);
  (await import("./theme-runtime")).startTheme();
  expect(root.dataset.theme).toBe(id);
});

test("pointers follow the choice made in another window", async () => {
  (await import("./pointers")).startPointers();
  expect(root.style.getPropertyValue("--pointer-open-hand")).toBe('url("/pointers/open-hand.svg") 16 16, grab');
  localStorage.setItem("pelmarsh.systemPointers", "true");
  window.dispatchEvent(new StorageEvent("storage", { key: "pelmarsh.systemPointers" }));
  expect(root.style.getPropertyValue("--pointer-open-hand")).toBe("grab");
});
