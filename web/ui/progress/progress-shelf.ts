import type { Card } from "../../model/card";
import { shortTime } from "../../model/time";
import type { CanvasHistory } from "../../workspace/canvas-history";
import { el, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeButton } from "../kit/keys";
import { displayTitle, hoursText, lineKind, UNTITLED_CARD } from "./line-texts";
import { type PieceLook, pieceKind, pieceLook, pieceThickness, SHELF } from "./piece-look";
import { awaitCover } from "./progress-covers";
import type { ProgressMonth, ProgressReport, ProgressWeek } from "./progress-report";
import type { ProgressLine } from "./report-lines";
import { monthLabel, weekDays, weekOf } from "./week-dates";

/** What the shelf is drawn from. Weeks and months are numbered by their place among those shown. */
export interface ShelfInput {
  report: ProgressReport;
  weekIndex: ReadonlyMap<ProgressWeek, number>;
  monthIndex: ReadonlyMap<ProgressMonth, number>;
  everLogged: boolean;
  perHour: number;
  now: Date;
  /** The newest cards of the canvases chosen, newest first. */
  newest: readonly Card[];
}

export interface Shelf {
  element: DocumentFragment;
  pieces: Map<HTMLElement, ProgressLine>;
}

const px = (value: number) => `${value}px`;

function setLook({ style, dataset }: HTMLElement, look: PieceLook, thickness: number): void {
  dataset.cloth = String(look.cloth);
  style.setProperty("--t", px(thickness));
  style.setProperty("--w", px(look.widthPx));
  style.setProperty("--x", px(look.shiftPx));
}

function pieceTooltip(line: ProgressLine): string {
  return [displayTitle(line), lineKind(line), `${shortTime(line.hours)} of progress`, line.finished && "finished"]
    .filter(Boolean)
    .join(" · ");
}

function makePiece(line: ProgressLine, index: number, perHour: number): HTMLElement {
  const thickness = pieceThickness(line.hours, perHour);
  const piece = withAttributes(
    makeButton(`progress-piece is-${pieceKind(line.type)}`, () => {}),
    {
      tabindex: "-1",
      "data-week": String(index),
    },
  );
  setLook(piece, pieceLook(line.cardId), thickness);
  piece.title = pieceTooltip(line);
  piece.classList.toggle("is-tall", thickness >= SHELF.tallFrom);
  if (thickness >= SHELF.titleFrom) {
    const check = line.finished && makeIcon("check");
    piece.append(
      el(
        "span",
        "progress-piece-title",
        check,
        withAttributes(el("span", "progress-piece-name", displayTitle(line)), { dir: "auto" }),
      ),
    );
  }
  if (thickness >= SHELF.hoursFrom) piece.append(el("span", "progress-piece-hours", shortTime(line.hours)));
  if (line.card?.cover) awaitCover(piece, line.cardId);
  return piece;
}

const HAND_ARROW = ["M6 2c14 4 20 14 18 32", "M17 27l7 8 6-9"];

function handNote(): HTMLElement {
  const svg = document.createElementNS("http://www.w3.org/2000/svg", "svg");
  withAttributes(svg, {
    viewBox: "0 0 34 40",
    width: "34",
    height: "40",
    "aria-hidden": "true",
    class: "progress-hand-arrow",
  });
  for (const d of HAND_ARROW) svg.append(withAttributes(document.createElementNS(svg.namespaceURI, "path"), { d }));
  return el(
    "p",
    "progress-hand",
    el("span", "", "Progress on your cards piles up here, week by week. A thicker piece is more hours."),
    svg,
  );
}

function ghosts(newest: readonly Card[]): HTMLElement[] {
  return SHELF.ghosts.map((thickness, n) => {
    const card = newest[n];
    const ghost = el(
      "span",
      "progress-ghost",
      withAttributes(el("span", "progress-piece-title", card ? card.title.trim() || UNTITLED_CARD : ""), {
        dir: "auto",
      }),
    );
    setLook(ghost, pieceLook(card?.id ?? `outline-${n}`), thickness);
    return ghost;
  });
}

function weekColumn(week: ProgressWeek, input: ShelfInput, pieces: Map<HTMLElement, ProgressLine>): HTMLElement {
  const index = input.weekIndex.get(week);
  const column = el("div", "progress-week");
  column.classList.toggle("is-current", week.current);
  const pile = el("div", "progress-pile");
  if (index !== undefined) {
    column.dataset.week = String(index);
    const open = makeButton("key is-small progress-open", () => {}, makeIcon("calendar"));
    withAttributes(open, { tabindex: "-1", "aria-label": "Open week", "data-week": String(index) });
    open.title = `Open ${weekOf(week.start, input.now)} (Enter)`;
    column.append(open);
    for (const line of week.lines) {
      const piece = makePiece(line, index, input.perHour);
      pieces.set(piece, line);
      pile.append(piece);
    }
  }
  // A week without pieces stands on its foot, one whose progress is all set aside too; a new shelf shows ghosts.
  if (week.current && !input.everLogged) {
    column.classList.add("is-new");
    pile.append(...ghosts(input.newest));
    column.append(handNote());
  } else if (week.lines.length === 0) pile.append(el("i", "progress-foot"));
  column.append(pile);
  return column;
}

function dayLabel(week: ProgressWeek, input: ShelfInput): HTMLElement {
  const index = input.weekIndex.get(week);
  const label = week.current ? (week.hours > 0 ? "This week so far" : "This week") : weekDays(week.start);
  if (index === undefined) {
    const days = el("span", "progress-days", label);
    days.classList.toggle("is-empty", !week.current);
    return days;
  }
  const hours = hoursText(week.hours);
  const days = makeButton("progress-days", () => {}, label, " · ", el("b", "progress-days-hours", hours));
  return withAttributes(days, {
    tabindex: "-1",
    "data-week": String(index),
    "aria-label": `${weekOf(week.start, input.now)}, ${hours}`,
  });
}

function caption(month: ProgressMonth, first: boolean, input: ShelfInput): HTMLElement {
  const name = el("strong", "progress-caption-name", monthLabel(month, first || month.month === 0));
  const index = input.monthIndex.get(month);
  if (index === undefined) return el("div", "progress-caption is-empty", el("span", "progress-caption-inner", name));
  const active = month.weeks.filter((week) => input.weekIndex.has(week)).length;
  const finished = month.lines.filter((line) => line.finished).length;
  const meta = [
    `${active} ${active === 1 ? "week" : "weeks"}`,
    month.hours > 0 && shortTime(month.hours),
    finished > 0 && `${finished} finished`,
  ];
  const inner = el(
    "span",
    "progress-caption-inner",
    name,
    el("span", "progress-caption-meta", meta.filter(Boolean).join(" · ")),
    makeIcon("right"),
  );
  return withAttributes(
    makeButton("progress-caption", () => {}, inner),
    {
      "data-month": String(index),
      "aria-label": `Open ${monthLabel(month, true)}`,
    },
  );
}

/** The newest cards of the canvases chosen (all when none is), newest first, for the ghosts of a first week. */
export function newestCards(histories: readonly CanvasHistory[], canvasId: string | undefined, count: number): Card[] {
  const newest: Card[] = [];
  for (const { id, cards } of histories) {
    if (canvasId !== undefined && id !== canvasId) continue;
    for (const card of cards) {
      const at = newest.findIndex((other) => other.createdAt < card.createdAt);
      if (at >= 0) newest.splice(at, 0, card);
      else if (newest.length < count) newest.push(card);
      newest.length = Math.min(newest.length, count);
    }
  }
  return newest;
}

/** The weeks side by side, each standing on the shelf of its month, oldest first. */
export function timeline(input: ShelfInput): Shelf {
  const element = document.createDocumentFragment();
  const pieces = new Map<HTMLElement, ProgressLine>();
  input.report.months.forEach((month, n) => {
    const row = el("div", "progress-month");
    row.style.gridTemplateColumns = `repeat(${month.weeks.length}, ${px(SHELF.weekWidth)})`;
    month.weeks.forEach((week, column) => {
      const place = (part: HTMLElement, gridRow: number) => {
        part.style.gridArea = `${gridRow} / ${column + 1}`;
        return part;
      };
      row.append(place(weekColumn(week, input, pieces), 1), place(dayLabel(week, input), 3));
    });
    row.append(el("div", "progress-board"), caption(month, n === 0, input));
    element.append(row);
  });
  element.append(el("span", "progress-end"));
  return { element, pieces };
}
