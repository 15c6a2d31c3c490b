import type { Unit } from "../../../model/card";
import { shortTime } from "../../../model/time";
import { commonUnitLabel, unitNumber } from "../../../model/unit-labels";
import { unitWindow } from "../../../model/unit-window";
import { el, keepFocusOnPress, setHidden, setText } from "../../kit/dom";
import { unitMetrics } from "../../theme/metrics";

const FALLBACK_FONT_PX = 12;

interface UnitRow {
  element: HTMLElement;
  box: HTMLInputElement;
  title: HTMLElement;
  hours: HTMLElement;
}

/** A section's heading, with the indexes of its first and last unit. */
interface Heading {
  element: HTMLElement;
  first: number;
  last: number;
}

export function makeCheckBox(): HTMLInputElement {
  const box = el("input", "tracker-check");
  box.type = "checkbox";
  return box;
}

/** The tracker's unit boxes: a grid of numbers when the units share a name, else a list of titles. */
export class TrackerUnits {
  readonly element = el("div", "tracker-units");
  private readonly more = keepFocusOnPress(el("button", "tracker-more"));
  private readonly sizes: ResizeObserver | undefined;
  private units: Unit[] = [];
  private gridLabel: string | undefined;
  private builtKey: string | undefined;
  private rows: UnitRow[] = [];
  private headings: Heading[] = [];
  private room: { width: number; height: number; fontPx: number } | undefined;
  private shown: { start: number; end: number } | undefined;

  constructor(
    private readonly onToggle: (unitId: string) => void,
    onMore?: () => void,
  ) {
    this.more.type = "button";
    this.more.hidden = true;
    if (!onMore) return;
    this.more.addEventListener("click", onMore);
    this.sizes = new ResizeObserver(([entry]) => entry && this.resized(entry.contentRect));
    this.sizes.observe(this.element);
  }

  show(units: Unit[]): void {
    this.units = units;
    this.gridLabel = commonUnitLabel(units);
    const key = JSON.stringify([units.map((unit) => unit.id), this.gridLabel]);
    if (key !== this.builtKey) this.build();
    this.builtKey = key;
    units.forEach((unit, index) => {
      const row = this.rows[index];
      if (row) this.refresh(row, unit);
    });
    setHidden(this.element, units.length === 0);
    this.fit();
  }

  dispose(): void {
    this.sizes?.disconnect();
  }

  private build(): void {
    this.rows = [];
    this.headings = [];
    this.shown = undefined;
    this.element.classList.toggle("is-grid", this.gridLabel !== undefined);
    this.element.replaceChildren();
    this.units.forEach((unit, index) => {
      if (unit.section) this.placeInSection(unit.section, index);
      const row = this.makeRow(unit.id);
      this.rows.push(row);
      this.element.append(row.element);
    });
    this.element.append(this.more);
  }

  private placeInSection(section: string, index: number): void {
    const current = this.headings.at(-1);
    if (current && this.units[index - 1]?.section === section) {
      current.last = index;
      return;
    }
    const element = el("div", "tracker-section", section);
    this.headings.push({ element, first: index, last: index });
    this.element.append(element);
  }

  private makeRow(unitId: string): UnitRow {
    const box = makeCheckBox();
    box.dataset.unitId = unitId;
    box.addEventListener("change", () => this.onToggle(unitId));
    const title = el("span", "tracker-unit-title");
    const hours = el("span", "tracker-unit-hours");
    return { element: el("label", "tracker-unit", box, title, hours), box, title, hours };
  }

  private refresh({ box, title, hours }: UnitRow, unit: Unit): void {
    const name = this.gridLabel === "" ? `Unit ${unitNumber(unit.title)}` : unit.title;
    if (box.checked !== unit.done) box.checked = unit.done;
    if (box.getAttribute("aria-label") !== name) box.setAttribute("aria-label", name);
    setText(title, this.gridLabel === undefined ? unit.title : unitNumber(unit.title));
    setText(hours, shortTime(unit.hours));
  }

  private resized({ width, height }: DOMRectReadOnly): void {
    // A hidden box reports no size at all; its rows stay as they are for when it shows again.
    if (width === 0) return;
    this.room = {
      width,
      height,
      fontPx: Number.parseFloat(getComputedStyle(this.element).fontSize) || FALLBACK_FONT_PX,
    };
    this.fit();
  }

  private fit(): void {
    if (!this.room || this.units.length === 0) return;
    const { width, height, fontPx } = this.room;
    const gap = unitMetrics.gap * fontPx;
    const cellsIn = (length: number, cellEm: number) => Math.floor((length + gap) / (cellEm * fontPx + gap));
    const grid = this.gridLabel !== undefined;
    const columns = grid ? cellsIn(width, unitMetrics.column) : 1;
    const { start, end, hidden } = unitWindow(this.units, columns, cellsIn(height, unitMetrics.row));
    if (start === this.shown?.start && end === this.shown.end) return;
    this.shown = { start, end };

    for (const [index, row] of this.rows.entries()) setHidden(row.element, index < start || index >= end);
    for (const { element, first, last } of this.headings)
      setHidden(element, start === end || last < start || first >= end);
    setHidden(this.more, hidden === 0);
    setText(this.more, grid ? `+${hidden}` : `${hidden} more`);
    this.more.title = `${hidden} more ${hidden === 1 ? "unit" : "units"} in the full view`;
  }
}
