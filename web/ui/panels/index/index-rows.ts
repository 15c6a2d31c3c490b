import type { Card } from "../../../model/card";
import { cardCountText, completePercent, completeText } from "../../../model/card-texts";
import { kindGlyph } from "../../../model/kinds";
import { hoursRemaining, isCardDone, progressOf } from "../../../model/progress";
import { shortTime } from "../../../model/time";
import { el, keepFocusOnPress, withAttributes } from "../../kit/dom";
import { makeIcon } from "../../kit/icons";
import { makeButton } from "../../kit/keys";
import { listTitle } from "../../kit/titles";
import { setTooltip } from "../../kit/tooltips";
import { createdDate, type IndexOrder, type IndexSection } from "./index-sections";

const dayFormat = new Intl.DateTimeFormat("en-US", { month: "long", day: "numeric", year: "numeric" });

/** Everything about a card that decides its row and where that stands. Moving a card changes none of it. */
export function listedFacts(card: Card): string {
  return [card.title, card.hours, progressOf(card), kindGlyph(card), card.type, card.createdAt].join("\n");
}

export function sectionHead(
  { key, title, cards, hours, doneHours }: IndexSection,
  folded: boolean,
  toggle: () => void,
): HTMLElement {
  const statistics = `${cardCountText(cards.length)} · ${completeText(completePercent(doneHours, hours))}`;
  const head = makeButton(
    folded ? "index-section is-folded" : "index-section",
    toggle,
    makeIcon("chevron"),
    el(
      "span",
      "index-section-label",
      el("span", "index-section-title", title),
      el("span", "index-section-stats", statistics),
    ),
    el("span", "index-section-hours", shortTime(hours)),
  );
  return keepFocusOnPress(withAttributes(head, { "aria-expanded": String(!folded), "data-key": key }));
}

/** The row's tooltip stands to the right of `panel`. */
export function cardRow(card: Card, order: IndexOrder, inFocus: boolean, panel: Element): HTMLElement {
  const done = isCardDone(card);
  const begun = !done && progressOf(card) > 0;
  const title = el("span", "index-row-title", inFocus && makeIcon("star"), listTitle(card.title));
  const hours = order === "time" && begun ? `${shortTime(hoursRemaining(card))} left` : shortTime(card.hours);
  const row = el(
    "div",
    "index-row",
    makeIcon(done ? "check" : kindGlyph(card)),
    title,
    el("span", "index-row-hours", hours),
  );
  row.classList.toggle("is-done", done);
  row.classList.toggle("is-now", inFocus);
  const tooltip = () => ({
    heading: title.scrollWidth > title.clientWidth ? listTitle(card.title) : undefined,
    lines: [
      order === "date" ? `Added ${dayFormat.format(createdDate(card))}` : "",
      begun ? `${completeText(Math.round(progressOf(card) * 100))} · ${shortTime(card.hours)} total` : "",
    ],
  });
  setTooltip(row, tooltip, "right", panel);
  return withAttributes(row, { role: "listitem", "data-card-id": card.id });
}
