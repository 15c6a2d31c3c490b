import { clamp } from "../../model/geometry";
import { KindVocabulary } from "../../model/kinds";
import { shortTime } from "../../model/time";
import { inFinishPhrase, paceText } from "../../store/pace-phrases";
import { type Child, el, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { kindCount } from "./line-texts";
import type { ProgressReport } from "./progress-report";

const hoursOf = (hours: number) => el("b", "progress-plan-hours", hours > 0 ? shortTime(hours) : "0h");

function end(kind: "done" | "left", lead: Child[], under: string): HTMLElement {
  return el(
    "div",
    `progress-plan-end is-${kind}`,
    el("strong", "progress-plan-lead", ...lead),
    el("span", "progress-plan-under", under),
  );
}

function doneEnd({ doneHours, finished, pace }: ProgressReport, everLogged: boolean): HTMLElement {
  if (doneHours > 0) {
    const recent = pace && pace.hoursPerWeek > 0 && `Recent pace: ${paceText(pace)}`;
    return end(
      "done",
      [hoursOf(doneHours), " of progress"],
      [`${finished} finished`, recent].filter(Boolean).join(" · "),
    );
  }
  if (everLogged) return end("done", [hoursOf(0), " of progress"], "No progress logged for this period.");
  return end("done", ["Nothing logged yet"], "Check off a unit, move a progress slider, or mark a card as done.");
}

function leftEnd({ leftHours, pace, clears }: ProgressReport, now: Date): HTMLElement {
  let under = "";
  if (leftHours > 0) {
    if (clears) under = `Estimated finish ${inFinishPhrase(clears, now)} at this pace`;
    else under = pace ? "No recent progress" : "Log progress over 2 weeks to see a finish estimate.";
  }
  return end("left", [hoursOf(leftHours), " remaining"], under);
}

/** A closed book whose read pages are the share of the work shown that is done. */
function tome({ doneHours, leftHours }: ProgressReport): HTMLElement {
  const total = doneHours + Math.max(0, leftHours);
  const share = total > 0 ? clamp(doneHours / total, 0, 1) : 0;
  const book = el(
    "div",
    "progress-tome",
    el("i", "progress-tome-spine"),
    el("div", "progress-tome-block", el("i", "progress-tome-read")),
    el("i", "progress-ribbon"),
  );
  book.style.setProperty("--share", String(share));
  return withAttributes(book, {
    role: "img",
    "aria-label": `${Math.round(share * 100)}% of the way through the progress shown and what remains`,
  });
}

function added({ added, addedHours }: ProgressReport): HTMLElement {
  if (added.length === 0) return el("p", "progress-plan-added", "No cards added during this period");
  const kinds = added.map((kind) =>
    el("span", "progress-kind", makeIcon(KindVocabulary[kind.type].glyph), kindCount(kind)),
  );
  return el(
    "p",
    "progress-plan-added",
    el("b", "progress-plan-added-hours", shortTime(addedHours)),
    " added",
    ...kinds,
  );
}

/** The totals of the period above the shelf: what was done, the book of it, and what remains. */
export function fillPlan(plan: HTMLElement, report: ProgressReport, everLogged: boolean, now: Date): void {
  plan.replaceChildren(
    el("div", "progress-plan-ends", doneEnd(report, everLogged), tome(report), leftEnd(report, now)),
    added(report),
  );
}
