import { el, setHidden, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeButton, makeIconButton } from "../kit/keys";
import { monthPage, weekPage } from "./progress-pages";
import type { ProgressMonth, ProgressWeek } from "./progress-report";
import type { ProgressLine } from "./report-lines";
import { monthLabel, weekDays } from "./week-dates";

export type PageShown = { kind: "week" | "month"; index: number };

export interface PagesHooks {
  now(): Date;
  perHour(): number;
  /** The weeks and months shown on the shelf, which the pages are numbered by. */
  weeks(): readonly ProgressWeek[];
  months(): readonly ProgressMonth[];
  exclude(line: ProgressLine, week: ProgressWeek): void;
  include(line: ProgressLine): void;
  selectWeek(index: number): void;
  /** A page is on view, with elements that wait for covers. */
  shown(): void;
}

/** The book that a week or a month opens in, over the shelf, turned page by page. */
export class ProgressPages {
  readonly veil = el("div", "reader is-open progress-report");
  private readonly scroll = el("div", "reader-scroll");
  private readonly previous: HTMLButtonElement;
  private readonly next: HTMLButtonElement;
  private page: PageShown | undefined;

  constructor(private readonly hooks: PagesHooks) {
    const turnKey = (step: -1 | 1) => makeButton("flat reader-back progress-turn", () => this.turn(step));
    this.previous = turnKey(-1);
    this.next = turnKey(1);
    const close = makeIconButton("Back to the weeks (Esc)", "close", () => this.close(), "close-button reader-close");
    const book = withAttributes(el("section", "reader-book progress-book"), {
      role: "dialog",
      "aria-label": "Progress",
    });
    book.append(el("div", "reader-bar", this.previous, this.next, close), this.scroll);
    this.veil.append(book);
    this.veil.hidden = true;
    this.veil.addEventListener("pointerdown", (event) => {
      if (event.target === this.veil) this.close();
    });
  }

  get current(): PageShown | undefined {
    return this.page;
  }

  get scrollTop(): number {
    return this.scroll.scrollTop;
  }

  set scrollTop(top: number) {
    this.scroll.scrollTop = top;
  }

  show(page: PageShown): void {
    const { hooks } = this;
    const context = {
      now: hooks.now(),
      perHour: hooks.perHour(),
      weekIndex: new Map(hooks.weeks().map((week, index) => [week, index])),
      include: (line: ProgressLine) => hooks.include(line),
      openWeek: (index: number) => this.show({ kind: "week", index }),
    };
    let content: HTMLElement;
    if (page.kind === "week") {
      const week = hooks.weeks()[page.index];
      if (!week) return;
      content = weekPage(week, { ...context, exclude: (line) => hooks.exclude(line, week) });
      hooks.selectWeek(page.index);
    } else {
      const month = hooks.months()[page.index];
      if (!month) return;
      content = monthPage(month, context);
    }
    this.page = page;
    this.scroll.replaceChildren(content);
    this.scroll.scrollTop = 0;
    this.label(this.previous, page, -1);
    this.label(this.next, page, 1);
    setHidden(this.veil, false);
    hooks.shown();
  }

  turn(step: -1 | 1): void {
    if (this.page && this.neighbour(this.page, step)) this.show({ ...this.page, index: this.page.index + step });
  }

  close(): void {
    this.page = undefined;
    setHidden(this.veil, true);
    this.scroll.replaceChildren();
  }

  private neighbour({ kind, index }: PageShown, step: -1 | 1): string | undefined {
    if (kind === "week") {
      const week = this.hooks.weeks()[index + step];
      return week && (week.current ? "This week" : weekDays(week.start));
    }
    const month = this.hooks.months()[index + step];
    return month && monthLabel(month, false);
  }

  private label(button: HTMLButtonElement, page: PageShown, step: -1 | 1): void {
    const name = this.neighbour(page, step);
    button.disabled = name === undefined;
    const text = name ?? (step < 0 ? "Previous" : "Next");
    const icon = makeIcon(step < 0 ? "left" : "right");
    const label = el("span", "progress-turn-label", text);
    button.replaceChildren(...(step < 0 ? [icon, label] : [label, icon]));
  }
}
