import type { Card } from "../../../model/card";
import { cardStatus } from "../../../model/card-texts";
import { shortTime } from "../../../model/time";
import { el, setHidden, setText } from "../../kit/dom";

/** What a summary shows in place of the tracker: the next unit and the status line. */
export class FaceStatus {
  private readonly nextTitle = el("span", "near-next-title");
  private readonly nextHours = el("span", "near-next-hours");
  private readonly next = el(
    "div",
    "near-next",
    el("div", "near-next-label", "Next"),
    el("div", "near-next-row", this.nextTitle, this.nextHours),
  );
  private readonly text = el("span", "near-status-text");
  private readonly percent = el("span", "near-status-percent");
  readonly elements = [this.next, el("div", "near-status", this.text, this.percent)];

  setCard(card: Card): void {
    const { status, next, percent } = cardStatus(card);
    setHidden(this.next, !next);
    if (next) {
      setText(this.nextTitle, next.title);
      setText(this.nextHours, shortTime(next.hours));
    }
    setText(this.text, status);
    setText(this.percent, percent ?? "");
  }
}
