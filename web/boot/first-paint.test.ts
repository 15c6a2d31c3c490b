// @vitest-environment jsdom
import { expect, test, vi } from "vitest";
import page from "../index.html?raw";

const record = (mode: string) => JSON.stringify({ settings: { mode }, grounds: { light: "ivory", dark: "black" } });

test.each([
  [record("dark"), false, "black"],
  [record("system"), true, "black"],
  [record("light"), true, "ivory"],
  ['{"settings":{"mode":"dark"}}', true, ""],
  ["{", true, ""],
])("before anything loads, the theme %s with a dark system %s paints the ground '%s'", (stored, matches, ground) => {
  const root = document.documentElement;
  root.removeAttribute("style");
  localStorage.setItem("pelmarsh.theme", stored);
  vi.stubGlobal("matchMedia", () => ({ matches }));
  const scripts = new DOMParser().parseFromString(page, "text/html").querySelectorAll("script:not([src])");
  for (const { textContent } of scripts) new Function(textContent ?? "")();
  expect(root.style.getPropertyValue("--ground")).toBe(ground);
});
