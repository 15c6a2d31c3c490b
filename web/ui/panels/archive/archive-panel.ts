import type { Card } from "../../../model/card";
import { cardCountText } from "../../../model/card-texts";
import type { ArchivedCard } from "../../../store/loaders";
import { el } from "../../kit/dom";
import { makeButton } from "../../kit/keys";
import { ModalSheet } from "../../kit/modal-sheet";
import { isNearScrollEnd } from "../../kit/scrolling";
import { ArchiveRow, type RowActions } from "./archive-row";
import { type ArchiveColumn, archiveColumns, newestFirst, sortAfterClick, sortEntries } from "./archive-sort";

const ROWS_AT_A_TIME = 100;

export interface ArchiveCanvas {
  restoreArchived(card: Card): void;
  setSelection(ids: string[]): void;
  fitCards(ids: string[]): void;
}

export interface ArchiveHooks {
  list(): Promise<ArchivedCard[]>;
  remove(cardId: string): Promise<void>;
}

/** The open canvas's archived cards, to be put back or deleted for good. Rows are built as they are scrolled to. */
export class ArchivePanel {
  private readonly sheet: ModalSheet;
  private readonly count = el("span", "archive-count");
  private readonly body = el("div", "archive-body");
  private readonly rows = el("tbody");
  private entries: ArchivedCard[] = [];
  private sort = newestFirst;
  private restoredIds: string[] = [];
  private confirming: ArchiveRow | undefined;
  private latestRequest = 0;

  private readonly rowActions: RowActions = {
    restore: (row) => {
      this.canvas.restoreArchived(row.entry.card);
      this.restoredIds.push(row.entry.card.id);
      this.drop(row);
    },
    confirm: (row) => {
      this.confirming?.showActions();
      this.confirming = row;
      row?.showConfirmation();
    },
    remove: (row) => {
      this.drop(row);
      this.hooks.remove(row.entry.card.id).catch((error) => {
        console.error("the archived card could not be deleted", error);
        void this.load();
      });
    },
  };

  constructor(
    stage: HTMLElement,
    private readonly canvas: ArchiveCanvas,
    private readonly hooks: ArchiveHooks,
  ) {
    this.sheet = new ModalSheet(stage, "archive", "Archive", () => this.close());
    const head = el("div", "archive-head", el("span", "archive-title", "Archive"), this.count, this.sheet.closeButton);
    this.sheet.panel.append(head, this.body);
    this.body.addEventListener("scroll", () => {
      if (isNearScrollEnd(this.body)) this.appendRows(ROWS_AT_A_TIME);
    });
  }

  get isOpen(): boolean {
    return this.sheet.isOpen;
  }

  holds(target: EventTarget | null): boolean {
    return target instanceof Node && this.sheet.panel.contains(target);
  }

  open(): void {
    if (this.isOpen) return;
    this.restoredIds = [];
    this.sheet.open();
    this.show([]);
    void this.load();
  }

  /** The cards restored meanwhile end up selected and in view. */
  close(): void {
    if (!this.isOpen) return;
    this.sheet.close();
    this.show([]);
    if (this.restoredIds.length === 0) return;
    this.canvas.setSelection(this.restoredIds);
    this.canvas.fitCards(this.restoredIds);
  }

  private async load(): Promise<void> {
    const request = ++this.latestRequest;
    try {
      const entries = await this.hooks.list();
      if (request === this.latestRequest && this.isOpen) this.show(entries);
    } catch (error) {
      console.error("the archive could not be listed", error);
    }
  }

  private show(entries: readonly ArchivedCard[]): void {
    this.entries = sortEntries(entries, this.sort);
    this.confirming = undefined;
    this.rows.replaceChildren();
    this.appendRows(ROWS_AT_A_TIME);
    this.showCount();
    const headers = Object.values(archiveColumns).map((column) => this.header(column));
    this.body.replaceChildren(
      entries.length === 0
        ? el("p", "archive-empty", "No archived cards yet. Right-click a card and choose Archive.")
        : el("table", "archive-table", el("thead", "", el("tr", "", ...headers, el("th"))), this.rows),
    );
    this.body.scrollTop = 0;
  }

  private showCount(): void {
    this.count.textContent = this.entries.length > 0 ? cardCountText(this.entries.length) : "";
  }

  private header(column: ArchiveColumn): HTMLElement {
    const sorted = column === this.sort.column;
    const sortBy = () => {
      this.sort = sortAfterClick(this.sort, column);
      this.show(this.entries);
    };
    const mark = sorted && el("span", "archive-sort-mark", this.sort.descending ? "↓" : "↑");
    const button = makeButton(sorted ? "archive-sort is-sorted" : "archive-sort", sortBy, column.header, mark);
    return el("th", column.numeric ? "is-numeric" : "", button);
  }

  private appendRows(count: number): void {
    const from = this.rows.childElementCount;
    this.rows.append(
      ...this.entries.slice(from, from + count).map((entry) => new ArchiveRow(entry, this.rowActions).element),
    );
  }

  private drop(row: ArchiveRow): void {
    this.entries = this.entries.filter((entry) => entry !== row.entry);
    row.element.remove();
    this.appendRows(1);
    this.showCount();
    if (this.entries.length === 0) this.show([]);
  }
}
