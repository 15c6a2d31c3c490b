import type { Settings } from "../../model/settings";
import { el, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeButton } from "../kit/keys";
import { ModalSheet } from "../kit/modal-sheet";
import { replaceKeepingSwitches } from "../kit/segmented-switch";
import { onThemeChange } from "../theme/theme-runtime";
import { AboutPage, type UpdateHooks } from "./about-page";
import { appearancePage } from "./appearance-page";
import { estimatesPage } from "./estimates-page";
import { type GeneralHooks, generalPage } from "./general-page";
import { keyboardPage } from "./keyboard-page";
import { type SettingsCategory, type SettingsHost, type SettingsPage, settingsCategories } from "./settings-page";

export type { UpdateHooks };

export interface SettingsHooks extends GeneralHooks, UpdateHooks {
  settings(): Settings;
  /** Stores a change and applies it at once. */
  update(change: Partial<Settings>): void;
}

const CATEGORIES = Object.keys(settingsCategories) as SettingsCategory[];

/** The settings sheet: categories on the left, the chosen page on the right. It builds nothing while closed. */
export class SettingsPanel {
  private readonly sheet: ModalSheet;
  private readonly heading = el("h2", "settings-heading");
  private readonly body = el("div", "settings-body");
  private readonly buttons = new Map(CATEGORIES.map((category) => [category, this.categoryButton(category)]));
  private readonly pages = new Map<SettingsCategory, SettingsPage>();
  private readonly host: SettingsHost;
  private category: SettingsCategory = "general";
  private showsLicenses = false;
  private refreshFrame: number | undefined;

  constructor(stage: HTMLElement, hooks: SettingsHooks) {
    this.host = {
      settings: () => hooks.settings(),
      update: (change) => {
        hooks.update(change);
        this.refresh();
      },
      show: (category, licenses) => this.show(category, licenses),
      refresh: () => this.refresh(),
    };
    this.sheet = new ModalSheet(stage, "settings", "Settings", () => this.close());
    const nav = el("nav", "settings-nav", el("span", "settings-title", "Settings"), ...this.buttons.values());
    this.sheet.panel.append(
      withAttributes(nav, { "aria-label": "Settings categories" }),
      el("div", "settings-main", el("div", "settings-head", this.heading, this.sheet.closeButton), this.body),
    );
    this.sheet.panel.addEventListener("click", (event) => this.commitFieldBefore(event), true);
    this.setPage("general", generalPage(hooks));
    this.setPage("estimates", estimatesPage);
    this.setPage("appearance", appearancePage);
    this.setPage("keyboard", keyboardPage);
    this.setPage("about", AboutPage(hooks));
    onThemeChange(() => this.refresh());
  }

  get isOpen(): boolean {
    return this.sheet.isOpen;
  }

  get element(): HTMLElement {
    return this.sheet.element;
  }

  /** Leaves only these pages, as where no data folder could be opened and the others would change nothing. */
  keepOnly(categories: readonly SettingsCategory[]): void {
    for (const category of CATEGORIES) {
      if (categories.includes(category)) continue;
      this.pages.delete(category);
      this.buttons.get(category)?.setAttribute("hidden", "");
    }
    if (!this.pages.has(this.category)) this.category = categories[0] ?? this.category;
  }

  /** A category is listed once it has a page. */
  setPage(category: SettingsCategory, page: SettingsPage): void {
    this.pages.set(category, page);
    this.buttons.get(category)?.removeAttribute("hidden");
  }

  open(category = this.category): void {
    if (!this.isOpen) this.sheet.open();
    this.show(category);
  }

  close(): void {
    if (!this.isOpen) return;
    this.sheet.close();
    this.showsLicenses = false;
    this.body.replaceChildren();
    for (const page of this.pages.values()) page.panelClosed?.();
  }

  toggle(): void {
    if (this.isOpen) this.close();
    else this.open();
  }

  show(category: SettingsCategory, licenses = false): void {
    this.category = category;
    this.showsLicenses = licenses;
    if (!this.isOpen) return;
    for (const [each, button] of this.buttons) {
      button.classList.toggle("is-active", each === category);
      button.setAttribute("aria-current", each === category ? "page" : "false");
    }
    this.heading.textContent = licenses ? "Open-source licenses" : settingsCategories[category].label;
    this.rebuild();
    this.body.scrollTop = 0;
    this.pages.get(category)?.shown?.(this.host);
  }

  /**
   * Rebuilds the open page with its scroll position and focus kept. It waits for the next frame: a field commits while
   * the focus is on its way to the next control, which must still exist when it arrives.
   */
  refresh(): void {
    if (!this.isOpen) return;
    this.refreshFrame ??= requestAnimationFrame(() => {
      this.refreshFrame = undefined;
      if (this.isOpen) this.rebuildInPlace();
    });
  }

  refreshAbout(): void {
    if (this.category === "about" && !this.showsLicenses) this.refresh();
  }

  refreshAgents(): void {
    if (this.category === "agents") this.refresh();
  }

  private categoryButton(category: SettingsCategory): HTMLButtonElement {
    const { label, icon } = settingsCategories[category];
    return withAttributes(
      makeButton("settings-category", () => this.show(category), makeIcon(icon), label),
      { hidden: "" },
    );
  }

  /** Buttons do not take the focus, so a number just typed would otherwise vanish with the rebuild that they cause. */
  private commitFieldBefore({ target }: Event): void {
    if (target instanceof Element && target.closest("button"))
      this.body.querySelector<HTMLElement>("input:focus")?.blur();
  }

  private rebuild(): void {
    const page = this.pages.get(this.category);
    const rows = this.showsLicenses ? page?.licenseRows?.(this.host) : page?.rows(this.host);
    replaceKeepingSwitches(this.body, rows ?? []);
  }

  private rebuildInPlace(): void {
    const controls = () => [...this.body.querySelectorAll<HTMLElement>("button, input")];
    const focusedAt = controls().findIndex((control) => control.matches(":focus"));
    const { scrollTop } = this.body;
    this.rebuild();
    this.body.scrollTop = scrollTop;
    const focused = controls()[focusedAt];
    focused?.focus({ preventScroll: true });
    if (focused instanceof HTMLInputElement) focused.select();
  }
}
