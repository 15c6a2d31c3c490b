import type { Card } from "../../../model/card";
import { hoursText, kindLine } from "../../../model/card-texts";
import { kindGlyph } from "../../../model/kinds";
import { dotted } from "../../../model/phrases";
import { CoverUrls } from "../../kit/cover-urls";
import { el, keepFocusOnPress, withAttributes } from "../../kit/dom";
import { isNearScrollEnd } from "../../kit/scrolling";
import { makeThumbnail } from "../../kit/thumbnail";

const ROWS_AT_A_TIME = 40;

export interface ResultHooks {
  coverBytes(card: Card): Promise<Uint8Array | undefined>;
  choose(card: Card): void;
}

type GroupTitleOf = (card: Card) => string | undefined;

interface Row {
  card: Card;
  element: HTMLElement;
  thumbSlot: HTMLElement;
  coverUrl: string | undefined;
  detail: string;
}

/** The list under the search box. It builds its rows as they are scrolled or stepped to. */
export class SearchResults {
  readonly element = keepFocusOnPress(
    withAttributes(el("div", "search-list"), { id: "search-list", role: "listbox", "aria-label": "Matching cards" }),
  );
  private readonly covers = new CoverUrls(() => this.showArrivedCovers());
  private results: readonly Card[] = [];
  private groupTitleOf: GroupTitleOf | undefined;
  private rows: Row[] = [];
  /** The last query's rows, which the next one takes up where they show the same. */
  private earlier = new Map<Card, Row>();
  private activeIndex = 0;

  constructor(private readonly hooks: ResultHooks) {
    this.element.addEventListener("scroll", () => {
      if (isNearScrollEnd(this.element)) this.appendRows();
    });
  }

  get active(): Row | undefined {
    return this.rows[this.activeIndex];
  }

  show(results: readonly Card[], groupTitleOf?: GroupTitleOf): void {
    this.results = results;
    this.groupTitleOf = groupTitleOf;
    this.earlier = new Map(this.rows.map((row) => [row.card, row]));
    this.rows = [];
    this.activeIndex = 0;
    this.covers.keepOnly(results.slice(0, ROWS_AT_A_TIME));
    this.element.replaceChildren();
    this.element.hidden = results.length === 0;
    this.element.scrollTop = 0;
    this.appendRows();
  }

  /** Moves the active row, stopping at either end. */
  step(by: 1 | -1): void {
    const index = this.activeIndex + by;
    if (!this.results[index]) return;
    if (index >= this.rows.length) this.appendRows();
    this.active?.element.setAttribute("aria-selected", "false");
    this.activeIndex = index;
    this.active?.element.setAttribute("aria-selected", "true");
    this.active?.element.scrollIntoView({ block: "nearest" });
  }

  private appendRows(): void {
    const from = this.rows.length;
    const rows = this.results.slice(from, from + ROWS_AT_A_TIME).map((card, at) => this.buildRow(card, from + at));
    this.rows.push(...rows);
    this.element.append(...rows.map((row) => row.element));
  }

  /** A card's row of the last query serves again when it would be built the same, as it mostly is while typing. */
  private buildRow(card: Card, index: number): Row {
    const coverUrl = this.coverUrlOf(card);
    const detail = dotted([kindLine(card), this.groupTitleOf?.(card)]);
    const earlier = this.earlier.get(card);
    this.earlier.delete(card);
    if (earlier?.detail === detail && earlier.coverUrl === coverUrl) {
      withAttributes(earlier.element, {
        id: `search-option-${index}`,
        "aria-selected": String(index === this.activeIndex),
      });
      return earlier;
    }
    const thumbSlot = el("span", "search-thumb-slot", thumbnailOf(card, coverUrl));
    const element = el(
      "div",
      "search-row",
      thumbSlot,
      el("span", "search-text", el("span", "search-title", card.title), el("span", "search-detail", detail)),
      el("span", "search-hours", hoursText(card)),
    );
    withAttributes(element, {
      id: `search-option-${index}`,
      role: "option",
      "aria-selected": String(index === this.activeIndex),
      title: card.title,
    });
    element.addEventListener("click", () => this.hooks.choose(card));
    return { card, element, thumbSlot, coverUrl, detail };
  }

  private coverUrlOf(card: Card): string | undefined {
    return this.covers.urlOf(card, () => this.hooks.coverBytes(card));
  }

  private showArrivedCovers(): void {
    for (const row of this.rows) {
      if (row.coverUrl) continue;
      row.coverUrl = this.coverUrlOf(row.card);
      if (row.coverUrl) row.thumbSlot.replaceChildren(thumbnailOf(row.card, row.coverUrl));
    }
  }
}

function thumbnailOf(card: Card, coverUrl: string | undefined): HTMLElement {
  return makeThumbnail("search", card.type, kindGlyph(card), coverUrl);
}
