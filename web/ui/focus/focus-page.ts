import { type CardRef, cardRefKey } from "../../store/card-refs";
import { type FocusModel, type FocusRow, timeLeftText } from "../../workspace/focus/focus-summary";
import { CoverUrls } from "../kit/cover-urls";
import { consume, el, setHidden, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import type { FocusIntents } from "./focus-intents";
import { makeQuestion } from "./focus-question";
import { makeFocusRow, makeVacantSlots, rowRef } from "./focus-row";
import { RowSorting } from "./row-sorting";

/** The list is as tall as this many rows at most, and scrolls beyond. */
const MAX_SHOWN_ROWS = 5;

function subLine({ rows, limit, shared }: FocusModel): string {
  const count =
    rows.length > limit
      ? `${rows.length} cards · ${rows.length - limit} over the limit`
      : `${rows.length} of ${limit} cards`;
  return shared ? `${count} · ${shared}` : count;
}

function footOf({ hoursLeft, footLines }: FocusModel): HTMLElement[] {
  const total = el(
    "div",
    "now-total",
    el("span", "now-total-hours", timeLeftText(hoursLeft)),
    el("span", "now-total-label", "left in Focus"),
  );
  return [total, ...footLines.map((line) => el("span", "now-foot-line", line))];
}

/** The Focus list as a page of a notepad. The main window and the Focus pad each show one. */
export class FocusPage {
  readonly element: HTMLElement;
  private readonly sub = el("div", "now-sub");
  private readonly ask = withAttributes(el("div", "now-ask"), { role: "status", hidden: "" });
  private readonly list = withAttributes(el("div", "now-list"), { role: "list", "aria-label": "Cards in Focus" });
  private readonly foot = el("div", "now-foot");
  private readonly covers = new CoverUrls(() => this.redraw());
  private readonly sorting: RowSorting;

  private model: FocusModel | undefined;
  /** The text of what was last drawn. */
  private shownKey = "";
  private shown: { ref: CardRef; element: HTMLElement }[] = [];
  private selection: string | undefined;
  /** The row that gets the keyboard focus after the next drawing. */
  private focusId: string | undefined;
  /** A row that was just let go, and how far from its place. */
  private settle: { id: string; offsetPx: number } | undefined;

  constructor(
    private readonly hooks: FocusIntents,
    headKeys: HTMLElement[],
  ) {
    const head = el(
      "div",
      "now-head",
      el("span", "now-star", makeIcon("star")),
      el("h2", "now-title", "Focus"),
      ...headKeys,
    );
    this.element = withAttributes(el("aside", "now-page", head, this.sub, this.ask, this.list, this.foot), {
      "aria-label": "Focus",
    });
    this.element.addEventListener("keydown", (event) => this.handleKey(event) && consume(event));
    this.sorting = new RowSorting(this.list, {
      rows: () => this.shown.map(({ element }) => element),
      canSort: () => !this.model?.asking,
      chosen: (index) => this.withRow(index, (ref) => this.choose(ref)),
      dropped: (index, toIndex, offsetPx) =>
        this.withRow(index, (ref) => {
          this.settle = { id: cardRefKey(ref), offsetPx };
          hooks.move(ref, toIndex);
        }),
      released: () => this.redraw(),
    });
  }

  render(model: FocusModel): void {
    this.model = model;
    if (this.sorting.isPressed) return;
    const coverUrls = model.rows.map(({ card, canvasId }) =>
      this.covers.urlOf(card, () => this.hooks.coverBytes(card, canvasId)),
    );
    const key = JSON.stringify([model, coverUrls]);
    if (key === this.shownKey) return;
    this.shownKey = key;
    this.covers.keepOnly(model.rows.map(({ card }) => card));

    const askHadFocus = this.ask.contains(document.activeElement);
    this.sub.textContent = subLine(model);
    setHidden(this.sub, Boolean(model.asking));
    setHidden(this.ask, !model.asking);
    this.ask.replaceChildren(...(model.asking ? makeQuestion(model.asking, this.hooks) : []));
    this.drawRows(model, coverUrls);
    this.foot.replaceChildren(...footOf(model));
    if (askHadFocus) this.focusAsk();
  }

  redraw(): void {
    if (this.model) this.render(this.model);
  }

  markSelection(key: CardRef | undefined, force = false): void {
    const selection = key && cardRefKey(key);
    if (selection === this.selection && !force) return;
    this.selection = selection;
    for (const { element } of this.shown) element.classList.toggle("is-selected", element.dataset.id === selection);
  }

  focusAsk(): void {
    this.ask.querySelector("button")?.focus();
  }

  private drawRows(model: FocusModel, coverUrls: (string | undefined)[]): void {
    const { list, settle } = this;
    const focusId =
      this.focusId ?? this.shown.find(({ element }) => element === document.activeElement)?.element.dataset.id;
    this.focusId = this.settle = undefined;
    this.shown = model.rows.map((row, index) => ({
      ref: rowRef(row),
      element: this.rowElement(row, coverUrls[index]),
    }));
    list.style.setProperty("--now-rows", String(Math.min(model.limit, MAX_SHOWN_ROWS)));
    list.classList.toggle("is-replacing", Boolean(model.asking?.replacing));
    const { scrollTop } = list;
    list.replaceChildren(
      ...this.shown.map(({ element }) => element),
      ...makeVacantSlots(model.rows.length, model.limit),
    );
    list.scrollTop = scrollTop;
    for (const { element } of this.shown) {
      element.classList.toggle("is-selected", element.dataset.id === this.selection);
      if (element.dataset.id === focusId) element.focus();
      if (settle && element.dataset.id === settle.id) settleFrom(element, settle.offsetPx);
    }
  }

  private rowElement(row: FocusRow, coverUrl: string | undefined): HTMLElement {
    const { hooks } = this;
    const ref = rowRef(row);
    const element = makeFocusRow(row, coverUrl, () => hooks.remove(ref));
    element.addEventListener("pointerenter", () => hooks.hover?.(ref, true));
    element.addEventListener("pointerleave", () => hooks.hover?.(ref, false));
    element.addEventListener("contextmenu", (event) => {
      event.preventDefault();
      hooks.openMenu?.(ref, { x: event.clientX, y: event.clientY });
    });
    return element;
  }

  private withRow(index: number, act: (ref: CardRef) => void): void {
    const row = this.shown[index];
    if (row) act(row.ref);
  }

  private choose(ref: CardRef): void {
    if (this.model?.asking?.replacing) this.hooks.replace(ref);
    else this.hooks.go(ref);
  }

  /** Answers whether the key was taken. */
  private handleKey({ key, altKey, target }: KeyboardEvent): boolean {
    const { hooks, shown } = this;
    const asking = Boolean(this.model?.asking);
    if (key === "Escape" && asking) {
      hooks.endAsk();
      return true;
    }
    const index = shown.findIndex(({ element }) => element === target);
    const ref = shown[index]?.ref;
    if (!ref) return false;
    if (key === "ArrowUp" || key === "ArrowDown") {
      const next = index + (key === "ArrowUp" ? -1 : 1);
      if (!altKey) shown[next]?.element.focus();
      else if (!asking && shown[next]) hooks.move(ref, next);
    } else if (key === "Enter") this.choose(ref);
    else if (key === "Delete" || key === "Backspace") {
      this.focusId = (shown[index + 1] ?? shown[index - 1])?.element.dataset.id;
      hooks.remove(ref);
    } else return false;
    return true;
  }
}

/** Lets a row glide to its place from where it was let go. */
function settleFrom(row: HTMLElement, offsetPx: number): void {
  row.style.transform = `translateY(${offsetPx}px)`;
  // The engine must have laid the row out at its offset before the transition can start from there.
  row.getBoundingClientRect();
  row.classList.add("is-settling");
  row.style.transform = "";
  row.addEventListener("transitionend", () => row.classList.remove("is-settling"), { once: true });
}
