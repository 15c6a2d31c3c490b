import { failedWith } from "../../content/lookup/service";
import { SHORTEST_QUERY, searchTitles, type TitlePick } from "../../content/lookup/title-search";
import type { Fetcher } from "../../content/web-fetch";
import type { TitleKind } from "../../model/card";
import type { Rates } from "../../model/rates";
import { consume, el, keepFocusOnPress, setText, withAttributes } from "./dom";
import { makePickRow } from "./title-pick-row";

const SEARCH_DELAY_MS = 350;
const ANSWERS_KEPT = 50;
const LIST_ID = "title-picks";

/** A search box over books, films and series, with its list of matches. Escape is left to its owner. */
export class TitlePicker {
  readonly input = withAttributes(el("input", "picker-input"), {
    type: "search",
    role: "combobox",
    autocomplete: "off",
    spellcheck: "false",
    "aria-controls": LIST_ID,
  });
  private readonly list = withAttributes(el("div", "pick-list"), { id: LIST_ID, role: "listbox" });
  private readonly note = withAttributes(el("div", "pick-note"), { role: "status" });
  readonly element = el("div", "picker", this.input, keepFocusOnPress(this.list), this.note);

  private kinds: readonly TitleKind[] = ["book", "film", "series"];
  private readonly answers = new Map<string, TitlePick[]>();
  private picks: TitlePick[] = [];
  private active = 0;
  private noMatches = "No matches.";
  /** Why no search can work here, which no other title would mend. */
  private refusal: string | undefined;
  /** The search that is waiting or under way; the answer of any other is stale. */
  private search: { timer: ReturnType<typeof setTimeout> } | undefined;

  constructor(
    private readonly fetcher: () => Fetcher | Promise<Fetcher>,
    private readonly rates: () => Rates,
    private readonly onPick: (pick: TitlePick) => void,
  ) {
    this.input.addEventListener("input", () => this.queryChanged());
    this.input.addEventListener("keydown", (event) => this.keyPressed(event));
    this.show([]);
  }

  setKinds(kinds: readonly TitleKind[], placeholder: string): void {
    this.kinds = kinds;
    withAttributes(this.input, { placeholder, "aria-label": placeholder });
    this.answers.clear();
    this.show([]);
    this.queryChanged();
  }

  setNoMatches(note: string): void {
    this.noMatches = note;
    this.showNote();
  }

  clear(): void {
    this.input.value = "";
    this.queryChanged();
  }

  focus(): void {
    this.input.focus();
    this.input.select();
  }

  private get query(): string {
    return this.input.value.trim();
  }

  private queryChanged(): void {
    clearTimeout(this.search?.timer);
    this.search = undefined;
    this.refusal = undefined;
    const { query } = this;
    const known = query.length < SHORTEST_QUERY ? [] : this.answers.get(query);
    if (known) {
      this.show(known);
      return;
    }
    this.search = { timer: setTimeout(() => void this.run(query), SEARCH_DELAY_MS) };
    this.showNote();
  }

  private async run(query: string): Promise<void> {
    const { search } = this;
    let picks: TitlePick[] | undefined;
    let refusal: string | undefined;
    try {
      picks = await searchTitles(query, await this.fetcher(), this.kinds);
    } catch (error) {
      if (failedWith(error, "not_configured")) refusal = `${error.message}.`;
    }
    if (search !== this.search) return;
    this.search = undefined;
    this.refusal = refusal;
    if (picks) this.remember(query, picks);
    this.show(picks ?? []);
  }

  private remember(query: string, picks: TitlePick[]): void {
    this.answers.set(query, picks);
    const [oldest] = this.answers.keys();
    if (oldest !== undefined && this.answers.size > ANSWERS_KEPT) this.answers.delete(oldest);
  }

  private keyPressed(event: KeyboardEvent): void {
    const pick = this.picks[this.active];
    if (!pick || event.isComposing) return;
    const step = { ArrowDown: 1, ArrowUp: -1 }[event.key];
    if (step) {
      consume(event);
      this.activate((this.active + step + this.picks.length) % this.picks.length);
      this.list.children[this.active]?.scrollIntoView({ block: "nearest" });
    } else if (event.key === "Enter") {
      consume(event);
      this.onPick(pick);
    }
  }

  private show(picks: TitlePick[]): void {
    this.picks = picks;
    this.list.replaceChildren(...picks.map((pick, index) => this.makeRow(pick, index)));
    this.list.hidden = picks.length === 0;
    this.list.scrollTop = 0;
    this.input.setAttribute("aria-expanded", String(picks.length > 0));
    this.activate(0);
    this.showNote();
  }

  private makeRow(pick: TitlePick, index: number): HTMLElement {
    const row = withAttributes(makePickRow(pick.item, this.rates()), { id: `${LIST_ID}-${index}`, role: "option" });
    row.addEventListener("pointermove", () => index !== this.active && this.activate(index));
    row.addEventListener("pointerdown", (event) => {
      if (event.button !== 0) return;
      consume(event);
      this.onPick(pick);
    });
    return row;
  }

  private activate(active: number): void {
    this.active = active;
    for (const [index, row] of [...this.list.children].entries()) {
      row.classList.toggle("is-active", index === active);
      row.setAttribute("aria-selected", String(index === active));
    }
    this.input.setAttribute("aria-activedescendant", this.list.children[active]?.id ?? "");
  }

  private showNote(): void {
    this.note.hidden = this.picks.length > 0 || this.query.length < SHORTEST_QUERY;
    setText(this.note, this.note.hidden ? "" : this.search ? "Searching…" : (this.refusal ?? this.noMatches));
  }
}
