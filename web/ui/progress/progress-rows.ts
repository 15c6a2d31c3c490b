import { aspectFor } from "../../model/card-size";
import { shortTime } from "../../model/time";
import { el, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeButton } from "../kit/keys";
import { displayTitle, kindCount, lineGlyph, lineKind, placeText, progressDetail } from "./line-texts";
import { awaitCover } from "./progress-covers";
import type { AddedKind, ProgressLine } from "./report-lines";

export interface RowAction {
  label: string;
  tooltip: string;
  run(): void;
}

function thumbSlot(line: ProgressLine): HTMLElement {
  const slot = el("span", "now-thumb-slot");
  const glyph = lineGlyph(line);
  if (!line.type || !glyph) return slot;
  const thumb = el("span", "now-thumb is-blank", makeIcon(glyph));
  const aspect = aspectFor(line.type);
  thumb.style.aspectRatio = String(aspect);
  thumb.classList.toggle("is-wide", aspect > 1);
  slot.append(thumb);
  if (line.card?.cover) awaitCover(slot, line.cardId);
  return slot;
}

/** One card's progress in a period: what it is, where it lives, and its hours. */
export function makeRow(line: ProgressLine, detail: boolean, action?: RowAction): HTMLElement {
  const under = [
    lineKind(line),
    !line.card && line.title.trim() && "since deleted",
    detail && !line.finished && progressDetail(line),
    placeText(line),
  ];
  const row = el(
    "div",
    "progress-row",
    thumbSlot(line),
    el(
      "div",
      "progress-row-text",
      el(
        "strong",
        "progress-row-title",
        withAttributes(el("span", "progress-row-name", displayTitle(line)), { dir: "auto" }),
        line.finished && makeIcon("check"),
      ),
      el("span", "progress-row-under", under.filter(Boolean).join(" · ")),
    ),
    action && makeButton("flat progress-row-action", () => action.run(), action.label),
    el("em", "progress-row-hours", shortTime(line.hours)),
  );
  if (action) {
    row.classList.add("has-action");
    const button = row.querySelector<HTMLElement>(".progress-row-action");
    if (button) button.title = action.tooltip;
  }
  return row;
}

export const heading = (text: string) => el("h2", "progress-heading", text);

/** Hours per canvas and group, largest first, as bars against the largest. Canvases are told apart by their ids. */
export function placeSplit(lines: readonly ProgressLine[]): HTMLElement[] {
  const byPlace = new Map<string, { name: string; hours: number }>();
  for (const line of lines) {
    const key = JSON.stringify([line.canvasId, line.group ?? null]);
    const place = byPlace.get(key) ?? { name: placeText(line), hours: 0 };
    place.hours += line.hours;
    byPlace.set(key, place);
  }
  const places = [...byPlace.values()].sort((a, b) => b.hours - a.hours);
  const largest = places[0]?.hours ?? 0;
  if (!(largest > 0)) return [];
  return [
    heading("Progress by canvas and group"),
    ...places.map(({ name, hours }) => {
      const fill = el("span", "progress-place-fill");
      fill.style.width = `${Math.max(3, Math.round((hours / largest) * 100))}%`;
      return el(
        "div",
        "progress-place",
        el("span", "progress-place-name", name),
        el("span", "progress-place-bar", fill),
        el("em", "progress-row-hours", shortTime(hours)),
      );
    }),
  ];
}

export function addedSection(added: readonly AddedKind[]): HTMLElement[] {
  if (added.length === 0) return [];
  const hours = added.reduce((sum, kind) => sum + kind.hours, 0);
  return [
    heading("Added"),
    el("p", "progress-added", `${added.map(kindCount).join(", ")} · ${shortTime(hours)} added`),
  ];
}

export function asideSection(
  lines: readonly ProgressLine[],
  period: "week" | "month",
  include: (line: ProgressLine) => void,
): HTMLElement[] {
  if (lines.length === 0) return [];
  const note =
    period === "week"
      ? "Progress made earlier and logged this week. Excluded from this week's hours and your pace."
      : "Progress made before the week it was logged in. Excluded from this month's hours and your pace.";
  const action = (line: ProgressLine): RowAction => ({
    label: "Include in totals",
    tooltip: `Count this progress toward this ${period}'s hours and your pace.`,
    run: () => include(line),
  });
  return [
    heading("Excluded from totals"),
    el("p", "progress-aside-note", note),
    ...lines.map((line) => {
      const row = makeRow(line, false, action(line));
      row.classList.add("is-aside");
      return row;
    }),
  ];
}
