import { kindGlyph, kindLabel } from "../../../model/kinds";
import { isCardDone, progressOf } from "../../../model/progress";
import { shortTime } from "../../../model/time";
import type { ArchivedCard } from "../../../store/loaders";
import { el, withAttributes } from "../../kit/dom";
import { makeIcon } from "../../kit/icons";
import { makeButton } from "../../kit/keys";
import { confirmTitle, listTitle } from "../../kit/titles";

export interface RowActions {
  restore(row: ArchiveRow): void;
  /** Moves the panel's one confirmation to a row, or away. */
  confirm(row: ArchiveRow | undefined): void;
  remove(row: ArchiveRow): void;
}

const dateFormat = new Intl.DateTimeFormat("en-US", { month: "short", day: "numeric", year: "numeric" });

function dateText(iso: string): string {
  const time = Date.parse(iso);
  return Number.isNaN(time) ? "" : dateFormat.format(time);
}

export class ArchiveRow {
  readonly element: HTMLTableRowElement;
  private readonly buttons = el("div", "archive-actions");

  constructor(
    readonly entry: ArchivedCard,
    private readonly actions: RowActions,
  ) {
    const { card, group, archivedAt } = entry;
    this.element = el(
      "tr",
      "archive-row",
      el("td", "archive-cell-title", makeIcon(kindGlyph(card)), el("span", "", listTitle(card.title))),
      el("td", "", kindLabel(card)),
      el("td", "is-numeric", shortTime(card.hours)),
      el("td", "is-numeric", isCardDone(card) ? "Done" : `${Math.round(progressOf(card) * 100)}%`),
      el("td", "", group),
      el("td", "", dateText(archivedAt)),
      el("td", "archive-cell-actions", this.buttons),
    );
    this.showActions();
  }

  showActions(): void {
    const restore = makeButton(
      "flat",
      () => this.actions.restore(this),
      makeIcon("restore"),
      el("span", "", "Restore"),
    );
    const remove = makeButton(
      "flat is-danger",
      () => this.actions.confirm(this),
      makeIcon("trash"),
      el("span", "", "Delete"),
    );
    this.buttons.classList.remove("is-confirming");
    this.buttons.replaceChildren(
      withAttributes(restore, { title: "Restore to canvas" }),
      withAttributes(remove, { title: "Delete permanently" }),
    );
  }

  showConfirmation(): void {
    const remove = makeButton("confirm-button is-danger", () => this.actions.remove(this), "Delete");
    this.buttons.classList.add("is-confirming");
    this.buttons.replaceChildren(
      el("span", "confirm-text", "Permanently delete “", el("bdi", "", confirmTitle(this.entry.card.title)), "”?"),
      remove,
      makeButton("confirm-button", () => this.actions.confirm(undefined), "Cancel"),
    );
    requestAnimationFrame(() => remove.focus({ preventScroll: true }));
  }
}
