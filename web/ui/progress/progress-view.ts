import type { Card } from "../../model/card";
import type { ProgressEvent } from "../../model/progress-event";
import type { CanvasHistory } from "../../workspace/canvas-history";
import { el, setHidden, withAttributes } from "../kit/dom";
import { makeKey } from "../kit/keys";
import { makeWayForDock } from "../panels/hint-line";
import { SHELF } from "./piece-look";
import { correctionsFor } from "./progress-corrections";
import { type CoverBytes, ProgressCovers } from "./progress-covers";
import { ProgressPicker } from "./progress-picker";
import { fillPlan } from "./progress-plan";
import { buildReport, type ProgressMonth, type ProgressReport, type ProgressWeek } from "./progress-report";
import { newestCards } from "./progress-shelf";
import { type PageShown, ProgressPages } from "./progress-veil";
import type { ProgressLine } from "./report-lines";
import { ShelfTrack } from "./shelf-track";

export interface ProgressHooks {
  histories(): Promise<CanvasHistory[]>;
  coverBytes: CoverBytes;
  /** Appends a correction to the canvas's progress log. */
  correct(canvasId: string, event: ProgressEvent): Promise<void>;
  /** Switches to the canvas and opens the card there. */
  openCard(canvasId: string, cardId: string): void;
}

const SPANS = [3, 6, 12] as const;
const spanLabel = (months: number | undefined) => (months ? `Last ${months} months` : "All time");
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
  private readonly note = el("p", "progress-note", "Loading progress…");
  private readonly hint = el(
    "p",
    "progress-hint",
    "Scroll or drag to browse weeks · ← → to move one week · Enter to open",
  );
  private readonly dock = el("div", "dock progress-dock");
  private readonly pages: ProgressPages;
  private readonly track: ShelfTrack;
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
  private open_ = false;
  /** Opened, and not yet shown at this week. */
  private opening = false;
  private loadToken = 0;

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
      perHour: () => this.track.perHour,
      weeks: () => this.weeks,
      months: () => this.shownMonths,
      exclude: (line, week) => void this.correct(line, week),
      include: (line) => void this.correct(line),
      selectWeek: (index) => this.track.select(index),
      shown: () => this.paintCovers(),
    });
    this.track = new ShelfTrack({
      openCard: ({ canvasId, cardId }) => {
        const onCanvas = this.cards.get(cardId)?.onCanvas === true;
        if (onCanvas) hooks.openCard(canvasId, cardId);
        return onCanvas;
      },
      openWeek: (index) => this.pages.show({ kind: "week", index }),
      openMonth: (index) => this.pages.show({ kind: "month", index }),
      redrawn: () => this.paintCovers(),
    });
    const step = (by: number) => () => this.track.select(this.track.selected + by);
    this.dock.append(
      makeKey({ icon: "left", title: "Previous week (←)", onClick: step(-1) }),
      makeKey({ label: "This week", title: "Go to this week", onClick: () => this.goToThisWeek() }),
      makeKey({ icon: "right", title: "Next week (→)", onClick: step(1) }),
    );
    this.root.append(
      el(
        "div",
        "progress-head",
        el("div", "progress-head-side", el("h1", "progress-title", "Progress"), this.canvasPicker.element),
        el("div", "progress-head-side", this.spanPicker.element),
      ),
      this.plan,
      this.track.element,
      this.note,
      this.hint,
      this.dock,
      this.track.scale,
      this.pages.veil,
    );
    parent.append(this.root);
    makeWayForDock(this.hint, this.dock, this.root);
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
    const start = this.selectedStart();
    void this.load(() => {
      this.read();
      this.render();
      this.track.jumpTo(scrollLeft);
      const again = this.weekAt(start);
      this.track.markSelected(again >= 0 ? again : this.weeks.length - 1);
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
      else this.track.select(this.track.selected + step);
      return true;
    }
    if (key === "Enter" && !page && this.weeks.length > 0) {
      this.pages.show({ kind: "week", index: this.track.selected });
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
    this.track.select(this.weeks.length - 1, false);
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
    this.newest = newestCards(this.histories, this.canvasId, SHELF.ghosts.length);
  }

  private render(): void {
    this.showPickers();
    const { report } = this;
    setHidden(this.note, report !== undefined);
    if (!report) return;
    fillPlan(this.plan, report, this.everLogged, new Date());
    const none = this.weeks.length === 0;
    setHidden(this.dock, none);
    setHidden(this.hint, none);
    this.track.draw({
      report,
      weekIndex: new Map(this.weeks.map((week, index) => [week, index])),
      monthIndex: new Map(this.shownMonths.map((month, index) => [month, index])),
      everLogged: this.everLogged,
      now: new Date(),
      newest: this.newest,
    });
    this.paintCovers();
  }

  private showPickers(): void {
    const choose = (apply: () => void) => () => {
      this.closeMenus();
      apply();
      this.compute();
    };
    const chosen = this.histories.find(({ id }) => id === this.canvasId);
    this.canvasPicker.show(chosen?.title ?? "All canvases", [
      { label: "All canvases", current: !chosen, choose: choose(() => (this.canvasId = undefined)) },
      ...this.histories.map(({ id, title }) => ({
        label: title,
        current: id === chosen?.id,
        choose: choose(() => (this.canvasId = id)),
      })),
    ]);
    this.spanPicker.show(
      spanLabel(this.months),
      [...SPANS, undefined].map((months) => ({
        label: spanLabel(months),
        current: months === this.months,
        choose: choose(() => (this.months = months)),
      })),
    );
  }

  private closeMenus(): void {
    this.canvasPicker.setOpen(false);
    this.spanPicker.setOpen(false);
  }

  private paintCovers(): void {
    if (!this.open_) return;
    this.covers.paint(this.track.element);
    if (this.pages.current) this.covers.paint(this.pages.veil);
  }

  private goToThisWeek(): void {
    this.track.select(this.weeks.length - 1);
    if (!this.weeks.at(-1)?.current) this.track.toEnd();
  }

  private selectedStart(): number | undefined {
    return this.weeks[this.track.selected]?.start.getTime();
  }

  private weekAt(start: number | undefined): number {
    return this.weeks.findIndex((week) => week.start.getTime() === start);
  }

  /** Writes the corrections one after another, then shows the same week and page again. */
  private async correct(line: ProgressLine, week?: ProgressWeek): Promise<void> {
    const history = this.histories.find(({ id }) => id === line.canvasId);
    if (!history) return;
    for (const event of correctionsFor(line, week, history.events, new Date())) {
      await this.hooks.correct(line.canvasId, event);
      history.events.push(event);
    }
    if (!this.open_) return;
    const start = this.selectedStart();
    const findPage = this.pageFinder();
    const scrollTop = this.pages.scrollTop;
    this.read();
    this.render();
    this.track.select(Math.max(0, this.weekAt(start)), false);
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
        const index = this.weekAt(start);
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
