import type { Card } from "../../../model/card";
import { cardStatus, creditLines, originalTitleOf, synopsisOf } from "../../../model/card-texts";
import { isCardDone, progressOf } from "../../../model/progress";
import { shortTime } from "../../../model/time";
import { type Child, el } from "../../kit/dom";
import { makeKey } from "../../kit/keys";
import { offeredOpenWith, openActions } from "../../kit/open-actions";
import { AttachmentsPage } from "../attachments/attachments-page";
import type { ReaderContext } from "../reader-view";

function readingLabel(card: Card): string {
  if (isCardDone(card)) return "Read again";
  return progressOf(card) > 0 ? "Continue reading" : "Start reading";
}

/** The first page of a card that has no text or recording to show there: where it stands, what it is about, its notes. */
export class AboutPage extends AttachmentsPage {
  constructor(
    private readonly context: ReaderContext,
    private readonly facts = el("div", "reader-about"),
  ) {
    super(context, facts);
    this.cardChanged();
  }

  override cardChanged(): void {
    super.cardChanged();
    this.facts.replaceChildren(el("div", "reader-standing", this.standing(), this.openKey()), this.description() || "");
  }

  private standing(): HTMLElement {
    const { status, next } = cardStatus(this.context.card);
    return el(
      "div",
      "",
      el("p", "reader-status", status),
      next && el("p", "reader-where", `Next: ${next.title} · ${shortTime(next.hours)}`),
    );
  }

  private openKey(): Child {
    const { card, controller, read } = this.context;
    const way = offeredOpenWith(card);
    if (!way) return undefined;
    const { title, icon } = openActions[way];
    return way === "reader"
      ? makeKey({ kind: "primary", icon, label: readingLabel(card), onClick: read })
      : makeKey({ kind: "primary", icon, label: title, onClick: () => controller.openContent(card.id) });
  }

  private description(): Child {
    const { card } = this.context;
    const original = originalTitleOf(card);
    // Details are stored unchecked.
    const paragraphs = String(synopsisOf(card) ?? "").split(/\n+/);
    const credits = [original && original !== card.title && `Original title: ${original}`, ...creditLines(card)];
    const lines = [
      ...paragraphs.flatMap((text) => (text.trim() ? [el("p", "reader-synopsis", text)] : [])),
      ...credits.flatMap((line) => (line ? [el("p", "reader-credit", line)] : [])),
    ];
    return lines.length > 0 && el("section", "reader-description", ...lines);
  }
}
