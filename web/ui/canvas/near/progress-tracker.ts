import type { Card } from "../../../model/card";
import { progressOf } from "../../../model/progress";
import { trackerMode } from "../../../model/tracker-mode";
import { el, setHidden, setText } from "../../kit/dom";
import { blurAfterPress } from "../../kit/press-focus";
import type { TrackerHost } from "./face-host";
import { TrackerFoot } from "./tracker-foot";
import { makeCheckBox, TrackerUnits } from "./tracker-units";

/**
 * Shows and changes how far a card has come: unit boxes, a slider, or a single "Mark as done" box.
 *
 * With `onMore` it shows only the units that fit its room, and a key for the rest; without, the list scrolls.
 */
export class ProgressTracker {
  readonly element: HTMLElement;
  private readonly units: TrackerUnits;
  private readonly doneBox = makeCheckBox();
  private readonly doneTitle = el("span", "tracker-unit-title");
  private readonly doneRow = el("label", "tracker-unit tracker-done", this.doneBox, this.doneTitle);
  private readonly foot: TrackerFoot;
  private cardId = "";

  constructor(host: TrackerHost, onMore?: () => void) {
    this.units = new TrackerUnits((unitId) => host.toggleUnit(this.cardId, unitId), onMore);
    this.foot = new TrackerFoot(host);
    this.element = el(
      "div",
      onMore ? "tracker is-fitted" : "tracker",
      this.units.element,
      this.doneRow,
      this.foot.element,
    );
    this.doneBox.addEventListener("change", () => host.setDone(this.cardId, this.doneBox.checked));
    blurAfterPress(this.element);
  }

  setCard(card: Card): void {
    this.cardId = card.id;
    const mode = trackerMode(card);
    this.element.classList.toggle("has-units", mode === "units");
    this.units.show(card.units ?? []);
    this.foot.setCard(card);

    const done = progressOf(card) >= 1;
    setHidden(this.doneRow, mode !== "done");
    this.doneBox.checked = done;
    setText(this.doneTitle, done ? "Done" : "Mark as done");
  }

  dispose(): void {
    this.units.dispose();
  }
}
