import type { Card } from "../../model/card";
import type { ProgressEvent } from "../../model/progress-event";
import { correctionEvent } from "../../store/pace";
import type { CanvasHistory } from "../../workspace/canvas-history";
import { el, setHidden, withAttributes } from "../kit/dom";
import { makeKey } from "../kit/keys";
import { makeWayForDock } from "../panels/hint-line";
import { pixelsPerHour, SHELF, scaleStep } from "./piece-look";
import { type CoverBytes, ProgressCovers } from "./progress-covers";
import { ProgressPicker } from "./progress-picker";
import { fillPlan } from "./progress-plan";
import { buildReport, type ProgressMonth, type ProgressReport, type ProgressWeek } from "./progress-report";
import { timeline } from "./progress-shelf";
import { type PageShown, ProgressPages } from "./progress-veil";
import type { ProgressLine } from "./report-lines";
import { TrackDrag } from "./track-drag";
import { exclusionWindow } from "./week-dates";

export interface ProgressHooks {
  histories(): Promise<CanvasHistory[]>;
  coverBytes: CoverBytes;
  /** Appends a correction to the canvas's progress log. */
  correct(canvasId: string, event: ProgressEvent): Promise<void>;
  /** Switches to the canvas and opens the card there. */
  openCard(canvasId: string, cardId: string): void;
}

const SPANS = [3, 6, 12] as const;
const DEFAULT_SPAN = 12;

const isActive = ({ lines, setAside }: { lines: unknown[]; setAside: unknown[] }) =>
  lines.length > 0 || setAside.length > 0;

interface KnownCard {
  canvasId: string;
  card: Card;
  /** Still on its canvas: neither archived nor deleted. */
  onCanvas: boolean;
}

/** The "progress" place of the main window: the weeks as piles of pieces on a shelf, with their pages. */
export class ProgressView {
  private readonly root = withAttributes(el("section", "progress"), { "aria-label": "Progress" });
  private readonly canvasPicker = new ProgressPicker("canvas", "Choose a canvas", () => this.closeMenus());
  private readonly spanPicker = new ProgressPicker("span", "Choose a time range", () => this.closeMenus());
  private readonly plan = el("div", "progress-plan");
  private readonly track = withAttributes(el("div", "progress-track"), {
    tabindex: "0",
    "aria-label": "Weeks, oldest first",
  });
  private readonly note = el("p", "progress-note", "Loading progress…");
  private readonly hint = el(
    "p",
    "progress-hint",
    "Scroll or drag to browse weeks · ← → to move one week · Enter to open",
  );
  private readonly dock = el("div", "dock progress-dock");
  private readonly scaleMark = el("i", "progress-scale-mark");
  private readonly scaleLabel = el("span", "progress-scale-label");
  private readonly scale = el("div", "progress-scale", this.scaleMark, this.scaleLabel);
  private readonly pages: ProgressPages;
  private readonly drag: TrackDrag;
  private readonly covers: ProgressCovers;

  private histories: CanvasHistory[] = [];
  private cards = new Map<string, KnownCard>();
  private canvasId: string | undefined;
  private months: number | undefined = DEFAULT_SPAN;
  private report: ProgressReport | undefined;
  private weeks: ProgressWeek[] = [];
  private shownMonths: ProgressMonth[] = [];
  private everLogged = false;
  private newest: Card[] = [];
  private perHour: number = SHELF.mostPerHour;
  private trackHeight = 0;
  private selected = 0;
  private open_ = false;
  /** Opened, and not yet shown at this week. */
  private opening = false;
  private loadToken = 0;
  private pieces = new Map<HTMLElement, ProgressLine>();

  constructor(
    parent: HTMLElement,
    private readonly hooks: ProgressHooks,
  ) {
    this.root.hidden = true;
    this.root.style.setProperty("--piece-depth", `${SHELF.pieceDepth}px`);
    this.covers = new ProgressCovers(
      (id) => this.cards.get(id),
      hooks.coverBytes,
      () => this.paintCovers(),
    );
    this.pages = new ProgressPages({
      now: () => new Date(),
      perHour: () => this.perHour,
      weeks: () => this.weeks,
      months: () => this.shownMonths,
      exclude: (line, week) => void this.correct(line, "exclude", week),
      include: (line) => void this.correct(line, "include"),
      selectWeek: (index) => this.select(index),
      shown: () => this.paintCovers(),
    });
    this.drag = new TrackDrag(this.track);
    this.dock.append(
      makeKey({ icon: "left", title: "Previous week (←)", onClick: () => this.select(this.selected - 1) }),
      makeKey({ label: "This week", title: "Go to this week", onClick: () => this.goToThisWeek() }),
      makeKey({ icon: "right", title: "Next week (→)", onClick: () => this.select(this.selected + 1) }),
    );
    this.scale.hidden = true;
    this.root.append(
      el(
        "div",
        "progress-head",
        el("div", "progress-head-side", el("h1", "progress-title", "Progress"), this.canvasPicker.element),
        el("div", "progress-head-side", this.spanPicker.element),
      ),
      this.plan,
      this.track,
      this.note,
      this.hint,
      this.dock,
      this.scale,
      this.pages.veil,
    );
    parent.append(this.root);
    makeWayForDock(this.hint, this.dock, this.root);
    this.track.addEventListener("click", (event) => this.click(event));
    new ResizeObserver(() => this.trackResized()).observe(this.track);
    for (const type of ["dragover", "drop"] as const) {
      this.root.addEventListener(type, (event) => {
        event.preventDefault();
        event.stopPropagation();
        if (event.dataTransfer) event.dataTransfer.dropEffect = "none";
      });
    }
  }

  get isOpen(): boolean {
    return this.open_;
  }

  open(): void {
    if (this.open_) return;
    this.open_ = true;
    setHidden(this.root, false);
    this.opening = true;
    this.render();
    void this.load(() => this.compute());
  }

  close(): void {
    if (!this.open_) return;
    this.open_ = false;
    setHidden(this.root, true);
    this.loadToken++;
    this.pages.close();
    this.closeMenus();
    this.covers.release();
  }

  /** Loads again and keeps the place on the shelf; waits while a page is open. */
  refresh(): void {
    if (!this.open_ || this.pages.current) return;
    // A refresh that overtakes the load of opening does that load's work.
    if (this.opening) {
      void this.load(() => this.compute());
      return;
    }
    const scrollLeft = this.track.scrollLeft;
    const start = this.weeks[this.selected]?.start.getTime();
    void this.load(() => {
      this.read();
      this.render();
      this.jumpTo(scrollLeft);
      const again = this.weeks.findIndex((week) => week.start.getTime() === start);
      this.markSelected(again >= 0 ? again : this.weeks.length - 1);
    });
  }

  handleKey(event: KeyboardEvent): void {
    if (event.ctrlKey || event.altKey || event.metaKey) return;
    if (this.takeKey(event.key)) event.preventDefault();
  }

  private takeKey(key: string): boolean {
    const page = this.pages.current;
    if (key === "Escape") {
      if (this.canvasPicker.isOpen || this.spanPicker.isOpen) this.closeMenus();
      else if (page) this.pages.close();
      else return false;
      return true;
    }
    const step = key === "ArrowLeft" ? -1 : key === "ArrowRight" ? 1 : 0;
    if (step !== 0) {
      if (page) this.pages.turn(step);
      else this.select(this.selected + step);
      return true;
    }
    if (key === "Enter" && !page && this.weeks.length > 0) {
      this.pages.show({ kind: "week", index: this.selected });
      return true;
    }
    return false;
  }

  private async load(then: () => void): Promise<void> {
    const token = ++this.loadToken;
    const histories = await this.hooks.histories();
    if (token !== this.loadToken || !this.open_) return;
    this.histories = histories;
    this.cards = new Map();
    for (const { id, cards, archived } of histories) {
      for (const card of archived) this.cards.set(card.id, { canvasId: id, card, onCanvas: false });
      for (const card of cards) this.cards.set(card.id, { canvasId: id, card, onCanvas: true });
    }
    if (!histories.some(({ id }) => id === this.canvasId)) this.canvasId = undefined;
    then();
  }

  private compute(): void {
    this.opening = false;
    this.read();
    this.pages.close();
    this.render();
    this.select(this.weeks.length - 1, false);
  }

  private read(): void {
    const now = new Date();
    const choice = { canvasId: this.canvasId, months: this.months };
    const report = buildReport(this.histories, choice, now);
    this.report = report;
    this.weeks = report.weeks.filter(isActive);
    this.shownMonths = report.months.filter(isActive);
    this.everLogged =
      this.weeks.length > 0 ||
      (this.months !== undefined && buildReport(this.histories, { canvasId: this.canvasId }, now).weeks.some(isActive));
    this.newest = this.newestCards(3);
  }

  private newestCards(count: number): Card[] {
    const newest: Card[] = [];
    for (const { id, cards } of this.histories) {
      if (this.canvasId !== undefined && id !== this.canvasId) continue;
      for (const card of cards) {
        const at = newest.findIndex((other) => other.createdAt < card.createdAt);
        if (at >= 0) newest.splice(at, 0, card);
        else if (newest.length < count) newest.push(card);
        newest.length = Math.min(newest.length, count);
      }
    }
    return newest;
  }

  private render(): void {
    this.showPickers();
    const { report } = this;
    setHidden(this.note, report !== undefined);
    setHidden(this.scale, report === undefined);
    if (!report) return;
    fillPlan(this.plan, report, this.everLogged, new Date());
    const none = this.weeks.length === 0;
    setHidden(this.dock, none);
    setHidden(this.hint, none);
    this.renderShelf();
  }

  private renderShelf(): void {
    const { report } = this;
    if (!report) return;
    this.trackHeight = this.track.clientHeight;
    const largest = Math.max(0, ...report.weeks.map((week) => week.hours));
    this.perHour = pixelsPerHour(largest, this.trackHeight);
    const shelf = timeline({
      report,
      weekIndex: new Map(this.weeks.map((week, index) => [week, index])),
      monthIndex: new Map(this.shownMonths.map((month, index) => [month, index])),
      everLogged: this.everLogged,
      perHour: this.perHour,
      now: new Date(),
      newest: this.newest,
    });
    this.track.replaceChildren(shelf.element);
    this.pieces = shelf.pieces;
    this.showScale();
    this.paintCovers();
    this.markSelected(this.selected);
    if (this.weeks.length === 0) this.jumpTo(this.track.scrollWidth);
  }

  private showScale(): void {
    const step = scaleStep(this.perHour);
    this.scaleMark.style.height = `${Math.round(step * this.perHour)}px`;
    this.scaleLabel.textContent = `${step}h`;
    this.scale.title = step === 1 ? "This thickness represents 1 hour" : `This thickness represents ${step} hours`;
  }

  private showPickers(): void {
    const histories = this.histories;
    const chosen = histories.find(({ id }) => id === this.canvasId);
    const choose = (apply: () => void) => () => {
      this.closeMenus();
      apply();
      this.compute();
    };
    this.canvasPicker.show(chosen?.title ?? "All canvases", [
      { label: "All canvases", current: !chosen, choose: choose(() => (this.canvasId = undefined)) },
      ...histories.map(({ id, title }) => ({
        label: title,
        current: id === chosen?.id,
        choose: choose(() => (this.canvasId = id)),
      })),
    ]);
    const spanLabel = (months: number | undefined) => (months ? `Last ${months} months` : "All time");
    this.spanPicker.show(spanLabel(this.months), [
      ...[...SPANS, undefined].map((months) => ({
        label: spanLabel(months),
        current: months === this.months,
        choose: choose(() => (this.months = months)),
      })),
    ]);
  }

  private closeMenus(): void {
    this.canvasPicker.setOpen(false);
    this.spanPicker.setOpen(false);
  }

  private paintCovers(): void {
    if (!this.open_) return;
    this.covers.paint(this.track);
    if (this.pages.current) this.covers.paint(this.pages.veil);
  }

  private markSelected(index: number): HTMLElement | undefined {
    this.selected = Math.max(0, Math.min(this.weeks.length - 1, index));
    let column: HTMLElement | undefined;
    for (const week of this.track.querySelectorAll<HTMLElement>(".progress-week[data-week]")) {
      const on = Number(week.dataset.week) === this.selected;
      week.classList.toggle("is-selected", on);
      if (on) column = week;
    }
    return column;
  }

  private select(index: number, smooth = true): void {
    const column = this.markSelected(index);
    if (!column) return;
    const track = this.track.getBoundingClientRect();
    const box = column.getBoundingClientRect();
    const left = this.track.scrollLeft + box.left - track.left + box.width / 2 - track.width / 2;
    if (smooth) this.track.scrollTo({ left, behavior: "smooth" });
    else this.jumpTo(left);
  }

  /** The engine may put back the position it had when new weeks are drawn, so the jump is made again on the next frame. */
  private jumpTo(left: number): void {
    this.track.scrollLeft = left;
    requestAnimationFrame(() => {
      this.track.scrollLeft = left;
    });
  }

  private goToThisWeek(): void {
    this.select(this.weeks.length - 1);
    if (!this.weeks.at(-1)?.current) this.track.scrollTo({ left: this.track.scrollWidth, behavior: "smooth" });
  }

  private trackResized(): void {
    if (!this.open_ || this.track.clientHeight === this.trackHeight) return;
    this.renderShelf();
    this.select(this.selected, false);
  }

  private click(event: MouseEvent): void {
    if (this.drag.takeClick() || !(event.target instanceof Element)) return;
    const piece = event.target.closest<HTMLElement>(".progress-piece");
    const line = piece && this.pieces.get(piece);
    if (line && this.cards.get(line.cardId)?.onCanvas) {
      this.hooks.openCard(line.canvasId, line.cardId);
      return;
    }
    const week = event.target.closest<HTMLElement>("[data-week]")?.dataset.week;
    const month = event.target.closest<HTMLElement>("[data-month]")?.dataset.month;
    if (week !== undefined) this.pages.show({ kind: "week", index: Number(week) });
    else if (month !== undefined) this.pages.show({ kind: "month", index: Number(month) });
  }

  /** Writes the corrections one after another, then shows the same week and page again. */
  private async correct(line: ProgressLine, kind: "exclude" | "include", week?: ProgressWeek): Promise<void> {
    const history = this.histories.find(({ id }) => id === line.canvasId);
    if (!history) return;
    const now = new Date();
    const corrections =
      kind === "exclude" && week
        ? [{ kind: "set-aside" as const, ...exclusionWindow(week.start, now) }]
        : (line.froms ?? []).map((from) => ({ kind: "restored" as const, from }));
    const events = corrections.map((correction) => correctionEvent(history.events, line.cardId, correction, now));
    for (const event of events) {
      await this.hooks.correct(line.canvasId, event);
      history.events.push(event);
    }
    if (!this.open_) return;
    const start = this.weeks[this.selected]?.start.getTime();
    const findPage = this.pageFinder();
    const scrollTop = this.pages.scrollTop;
    this.read();
    this.render();
    const again = this.weeks.findIndex((each) => each.start.getTime() === start);
    this.select(Math.max(0, again), false);
    const page = findPage();
    if (!page) {
      this.pages.close();
      return;
    }
    this.pages.show(page);
    this.pages.scrollTop = scrollTop;
  }

  /** Finds the open page again after the report was read anew: the same week by its start, the same month by its date. */
  private pageFinder(): () => PageShown | undefined {
    const page = this.pages.current;
    if (page?.kind === "week") {
      const start = this.weeks[page.index]?.start.getTime();
      return () => {
        const index = this.weeks.findIndex((week) => week.start.getTime() === start);
        return index >= 0 ? { kind: "week", index } : undefined;
      };
    }
    if (page?.kind === "month") {
      const month = this.shownMonths[page.index];
      return () => {
        const index = this.shownMonths.findIndex((each) => each.year === month?.year && each.month === month.month);
        return index >= 0 ? { kind: "month", index } : undefined;
      };
    }
    return () => undefined;
  }
}
