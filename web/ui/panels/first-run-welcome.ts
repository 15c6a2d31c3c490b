import { openUrl } from "../../shell/opener";
import type { LegalPageUrls } from "../../shell/service-settings";
import { el, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeButton, makeKey } from "../kit/keys";
import { usageList } from "../settings/settings-rows";

export interface WelcomeHooks {
  /** The rows of this week's summary, or nothing. */
  example(): readonly (readonly [string, string])[] | undefined;
  answer(share: boolean): void;
  /** The terms line is left out without them. */
  legalPages?: LegalPageUrls;
}

const LINES = [
  "If you opt in, Brindle sends a weekly summary to help us understand which features people use and where to improve. It includes details like which features you tried, how many cards you added, and how much progress you logged.",
  "The summary contains no personal information. It excludes card titles, notes, anything you write, and personal or device identifiers.",
  "You can change your choice anytime in Settings.",
];

/**
 * Asks once whether to share the weekly usage summary. Until it is answered the stage is covered and no key reaches
 * anything outside the dialog; the title bar stays usable with the pointer.
 */
export function FirstRunWelcome(stage: HTMLElement, hooks: WelcomeHooks): void {
  const example = hooks.example();
  const preview =
    example &&
    el(
      "details",
      "first-run-sent",
      el("summary", "", makeIcon("chevron"), "Preview this week's summary"),
      usageList(example),
    );
  const answer = (share: boolean) => {
    window.removeEventListener("keydown", holdKeys, true);
    overlay.remove();
    hooks.answer(share);
  };
  const panel = withAttributes(
    el(
      "div",
      "first-run-panel",
      el("h2", "first-run-title", "Welcome to Brindle"),
      el("h3", "first-run-question", "Share anonymous usage data?"),
      ...LINES.map((line) => el("p", "first-run-line", line)),
      preview,
      el(
        "div",
        "first-run-actions",
        makeKey({ label: "Don't share", size: "card", onClick: () => answer(false) }),
        makeKey({ label: "Share usage data", size: "card", onClick: () => answer(true) }),
      ),
      hooks.legalPages && termsLine(hooks.legalPages),
    ),
    { tabindex: "-1" },
  );
  const overlay = withAttributes(el("div", "first-run", panel), {
    role: "dialog",
    "aria-modal": "true",
    "aria-label": "Welcome to Brindle",
  });
  const holdKeys = (event: KeyboardEvent) => {
    if (!(event.target instanceof Node && overlay.contains(event.target))) event.stopImmediatePropagation();
  };
  window.addEventListener("keydown", holdKeys, true);
  overlay.addEventListener("keydown", (event) => event.stopPropagation());
  stage.append(overlay);
  panel.focus({ preventScroll: true });
}

function termsLine({ terms, licenseAgreement, privacy }: LegalPageUrls): HTMLElement {
  const link = (label: string, url: string) => {
    const button = makeButton("first-run-link", () => void openUrl(url), label);
    button.title = `Opens ${url} in your browser`;
    return button;
  };
  return el(
    "p",
    "first-run-terms",
    "By continuing, you agree to the ",
    link("Terms of Service", terms),
    ", the ",
    link("License Agreement", licenseAgreement),
    " and the ",
    link("Privacy Policy", privacy),
    ".",
  );
}
