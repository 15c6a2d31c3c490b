import type { Card } from "../../../model/card";
import type { Scene } from "../../../model/scene";
import { markUsageFeature } from "../../../update/usage-marks";
import { consume, el, keepFocusOnPress, withAttributes } from "../../kit/dom";
import { makeIcon } from "../../kit/icons";
import { makeButton } from "../../kit/keys";
import { rankSearchMatches, sharedTitleGroups } from "./search-ranking";
import { type ResultHooks, SearchResults } from "./search-results";

export interface SearchCanvas {
  readonly scene: Scene;
  select(id: string): void;
  fitCard(id: string): void;
}

/** A key in the corner that opens into a search box over the open canvas. The query stays between openings. */
export class SearchPanel {
  private readonly element: HTMLElement;
  private readonly results: SearchResults;
  private readonly input = withAttributes(el("input", "search-input"), {
    type: "text",
    placeholder: "Search this canvas by title or author…",
    role: "combobox",
    spellcheck: "false",
    "aria-label": "Search this canvas",
    "aria-autocomplete": "list",
    "aria-controls": "search-list",
    "aria-expanded": "false",
  });
  private readonly clearButton = withAttributes(
    makeButton("close-button search-clear", () => this.clear(), makeIcon("close")),
    { title: "Clear", "aria-label": "Clear search" },
  );
  private readonly message = el("p", "search-message", "No matching cards. Try part of the title or author's name.");
  private readonly count = withAttributes(el("span", "search-count"), { role: "status" });
  private readonly hint = el("span", "search-hint", "Enter to zoom to card");
  private readonly foot = el("div", "search-foot", this.count, this.hint);

  constructor(
    corner: HTMLElement,
    private readonly canvas: SearchCanvas,
    hooks: Pick<ResultHooks, "coverBytes">,
  ) {
    this.results = new SearchResults({
      coverBytes: (card) => hooks.coverBytes(card),
      choose: (card) => this.goTo(card),
    });
    const key = makeButton("key search-key", () => this.open(), makeIcon("search"), el("kbd", "search-kbd", "/"));
    this.element = el(
      "div",
      "search",
      keepFocusOnPress(withAttributes(key, { title: "Search cards (/)", "aria-label": "Search cards" })),
      el(
        "div",
        "search-panel",
        el("div", "search-entry", makeIcon("search"), this.input, keepFocusOnPress(this.clearButton)),
        this.results.element,
        this.message,
        this.foot,
      ),
    );
    corner.append(this.element);
    this.input.addEventListener("input", () => this.runQuery());
    this.input.addEventListener("blur", () => this.close());
    this.input.addEventListener("keydown", (event) => this.handleKey(event));
  }

  get isOpen(): boolean {
    return this.element.classList.contains("is-open");
  }

  open(): void {
    markUsageFeature("search");
    this.setOpen(true);
    this.runQuery();
    this.input.focus({ preventScroll: true });
    this.input.select();
  }

  close(): void {
    if (!this.isOpen) return;
    this.setOpen(false);
    this.input.blur();
    this.results.show([]);
  }

  private setOpen(open: boolean): void {
    this.element.classList.toggle("is-open", open);
    this.input.setAttribute("aria-expanded", String(open));
  }

  private clear(): void {
    this.input.value = "";
    this.runQuery();
    this.input.focus({ preventScroll: true });
  }

  private runQuery(): void {
    const { cards, groups } = this.canvas.scene;
    const matches = rankSearchMatches(cards.values(), this.input.value);
    const hasQuery = this.input.value.trim() !== "";
    this.results.show(matches, sharedTitleGroups(matches, groups.values()));
    this.message.hidden = matches.length > 0 || !hasQuery;
    this.clearButton.hidden = this.input.value === "";
    this.hint.hidden = matches.length === 0;
    this.foot.hidden = !hasQuery;
    this.count.textContent = `${matches.length} ${matches.length === 1 ? "match" : "matches"}`;
    this.announceActive();
  }

  private announceActive(): void {
    const { active } = this.results;
    if (active) this.input.setAttribute("aria-activedescendant", active.element.id);
    else this.input.removeAttribute("aria-activedescendant");
  }

  private handleKey(event: KeyboardEvent): void {
    if (event.isComposing) return;
    switch (event.key) {
      case "ArrowDown":
      case "ArrowUp":
        this.results.step(event.key === "ArrowDown" ? 1 : -1);
        this.announceActive();
        break;
      case "Enter":
        if (this.results.active) this.goTo(this.results.active.card);
        break;
      case "Escape":
        this.close();
        break;
      default:
        return;
    }
    consume(event);
  }

  private goTo({ id }: Card): void {
    this.close();
    this.canvas.select(id);
    this.canvas.fitCard(id);
  }
}
