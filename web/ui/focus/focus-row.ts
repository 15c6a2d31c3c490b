import { kindLine, progressText } from "../../model/card-texts";
import { kindGlyph, kindLabel } from "../../model/kinds";
import { type CardRef, cardRefKey } from "../../store/card-refs";
import { type FocusRow, timeLeftText } from "../../workspace/focus/focus-summary";
import { el, withAttributes } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeIconButton } from "../kit/keys";
import { makeThumbnail } from "../kit/thumbnail";

export function rowRef({ canvasId, card }: FocusRow): CardRef {
  return { canvasId, cardId: card.id };
}

function focusRowDetail({ card, place }: FocusRow): string {
  const progress = card.progress > 0 && progressText(card);
  return place || progress ? [kindLabel(card), progress, place].filter(Boolean).join(" · ") : kindLine(card);
}

function timing({ fill, left, when }: FocusRow): HTMLElement {
  const meterFill = el("span", "now-meter-fill");
  meterFill.style.width = `${Math.round(fill * 100)}%`;
  const leftText = el("span", "now-left", `${timeLeftText(left)} left`, when && el("span", "now-when", ` · ${when}`));
  return el("span", "now-timing", el("span", "now-meter", meterFill), leftText);
}

export function makeFocusRow(row: FocusRow, coverUrl: string | undefined, remove: () => void): HTMLElement {
  const { card } = row;
  const thumb = makeThumbnail("now", card.type, kindGlyph(card), coverUrl);
  thumb.classList.toggle("is-manual", !coverUrl && card.estimate.kind !== "derived");
  const removeKey = makeIconButton("Remove from Focus", "close", remove, "now-remove");
  removeKey.setAttribute("aria-label", `Remove ${card.title} from Focus`);
  const element = el(
    "div",
    "now-row",
    el("span", "now-grip"),
    el("span", "now-thumb-slot", thumb),
    el(
      "span",
      "now-text",
      el("span", "now-row-title", card.title),
      el("span", "now-detail", focusRowDetail(row)),
      timing(row),
    ),
    removeKey,
  );
  return withAttributes(element, {
    role: "listitem",
    tabindex: "0",
    title: card.title,
    "data-id": cardRefKey(rowRef(row)),
  });
}

/** One slot for each free place. The first says what the places are for. */
export function makeVacantSlots(rowCount: number, limit: number): HTMLElement[] {
  const free = Math.max(0, limit - rowCount);
  const hint =
    rowCount === 0
      ? "Select a card on the canvas, then select the star to add it to Focus."
      : `${free} ${free === 1 ? "space left" : "spaces left"}`;
  return Array.from({ length: free }, (_, index) =>
    withAttributes(el("div", "now-vacant", ...(index === 0 ? [makeIcon("star"), el("span", "", hint)] : [])), {
      "aria-hidden": "true",
    }),
  );
}
