// @vitest-environment jsdom

import { expect, test, vi } from "vitest";
import { texts } from "../kit/testing/page-queries";
import { FirstRunWelcome } from "./first-run-welcome";

const LEGAL = {
  terms: "https://maker.example/terms",
  licenseAgreement: "https://maker.example/eula",
  privacy: "https://maker.example/privacy",
};

test.each([
  [[["Canvases", "2"]] as [string, string][], LEGAL, ["Canvases"], Object.values(LEGAL)],
  [undefined, undefined, [], []],
])(
  "the preview shows only with a summary, the terms only with the legal pages",
  (example, legalPages, terms, links) => {
    document.body.replaceChildren();
    FirstRunWelcome(document.body, { example: () => example, answer: () => {}, legalPages });
    expect(texts(".first-run-sent dt")).toEqual(terms);
    expect([...document.querySelectorAll<HTMLElement>(".first-run-link")].map((link) => link.title)).toEqual(
      links.map((url) => `Opens ${url} in your browser`),
    );
    if (legalPages)
      expect(texts(".first-run-terms")[0]).toBe(
        "By continuing, you agree to the Terms of Service, the License Agreement and the Privacy Policy.",
      );
    document.querySelector<HTMLElement>(".first-run-actions .key")?.click();
  },
);

test.each([
  ["Don't share", false],
  ["Share usage data", true],
])("%s answers %s, closes the welcome and lets keys through again", (label, share) => {
  document.body.replaceChildren();
  const answer = vi.fn();
  FirstRunWelcome(document.body, { example: () => undefined, answer });
  const seen = vi.fn();
  window.addEventListener("keydown", seen);
  document.body.dispatchEvent(new KeyboardEvent("keydown", { key: "n", bubbles: true }));
  expect(seen).not.toHaveBeenCalled();
  [...document.querySelectorAll<HTMLElement>(".first-run-actions .key")]
    .find((key) => key.textContent === label)
    ?.click();
  document.body.dispatchEvent(new KeyboardEvent("keydown", { key: "n", bubbles: true }));
  expect([answer.mock.calls, seen.mock.calls.length, document.querySelector(".first-run")]).toEqual([
    [[share]],
    1,
    null,
  ]);
  window.removeEventListener("keydown", seen);
});
