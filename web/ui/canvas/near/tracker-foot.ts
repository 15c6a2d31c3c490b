import type { Card } from "../../../model/card";
import { clamp } from "../../../model/geometry";
import { doneUnitCount, progressOf } from "../../../model/progress";
import { isMediaCard, trackerMode } from "../../../model/tracker-mode";
import { pageCount, progressLabel } from "../../../model/unit-labels";
import { el, setHidden, setText, withAttributes } from "../../kit/dom";
import type { TrackerHost } from "./face-host";

const SLIDER_STEPS = 1000;

let trackersMade = 0;

/** The tracker's slider or rail, and the readout under it. */
export class TrackerFoot {
  private readonly slider = el("input", "tracker-position");
  private readonly railFill = el("span", "tracker-rail-fill");
  private readonly rail = el("div", "tracker-rail", this.railFill);
  private readonly pageLabel = el("label", "tracker-page-label", "Page");
  private readonly pageField = el("input", "tracker-page");
  private readonly pageSuffix = el("span", "tracker-page-suffix");
  private readonly summary = el("span", "tracker-summary");
  private readonly percent = el("span", "tracker-percent");
  readonly element = el(
    "div",
    "tracker-foot",
    this.slider,
    this.rail,
    el("div", "tracker-readout", this.pageLabel, this.pageField, this.pageSuffix, this.summary, this.percent),
  );
  private card: Card | undefined;
  /** Set while the position is shown as a page. */
  private pages: number | undefined;

  constructor(private readonly host: TrackerHost) {
    Object.assign(this.slider, { type: "range", min: "0", max: String(SLIDER_STEPS) });
    this.slider.addEventListener("input", () => this.slide());
    this.slider.addEventListener("change", () => host.endGesture());

    Object.assign(this.pageField, { type: "number", min: "0", step: "1", id: `tracker-page-${trackersMade++}` });
    this.pageLabel.htmlFor = this.pageField.id;
    this.pageField.addEventListener("change", () => this.commitPage());
    this.pageField.addEventListener("keydown", (event) => {
      event.stopPropagation();
      if (event.key === "Enter") this.pageField.blur();
    });

    withAttributes(this.rail, { role: "progressbar", "aria-valuemin": "0", "aria-valuemax": "100" });
    this.percent.setAttribute("aria-hidden", "true");
  }

  setCard(card: Card): void {
    this.card = card;
    // A recording's position is moved in the player.
    const slides = trackerMode(card) === "position" && !isMediaCard(card);
    setHidden(this.slider, !slides);
    setHidden(this.rail, slides);
    const position = String(Math.round(progressOf(card) * SLIDER_STEPS));
    if (this.slider.value !== position) this.slider.value = position;

    this.pages = (slides && pageCount(card)) || undefined;
    for (const part of [this.pageLabel, this.pageField, this.pageSuffix]) setHidden(part, !this.pages);
    setHidden(this.summary, this.pages !== undefined);
    if (this.pages) {
      this.pageField.max = String(this.pages);
      setText(this.pageSuffix, `of ${this.pages}`);
    }
    this.showShare(card, progressOf(card));
  }

  private showShare(card: Card, share: number): void {
    const percent = Math.round(share * 100);
    const fill = `${(share * 100).toFixed(1)}%`;
    this.slider.style.setProperty("--fill", fill);
    this.railFill.style.width = fill;
    this.rail.setAttribute("aria-valuenow", String(percent));
    setText(this.percent, `${percent}%`);

    const mode = trackerMode(card);
    const done = share >= 1;
    setHidden(this.percent, mode === "done" && done);
    setHidden(this.element, mode === "done" && (share === 0 || done));

    if (this.pages) {
      const page = Math.round(share * this.pages);
      if (document.activeElement !== this.pageField) this.pageField.value = String(page);
      this.nameSlider("Pages read", `Page ${page} of ${this.pages}, ${percent}%`);
    } else if (mode === "units") {
      const units = card.units ?? [];
      this.summarise(`${doneUnitCount(units)} of ${units.length} completed`, "Units completed");
    } else if (mode === "done") {
      this.summarise(done ? "Done" : "", done ? "Done" : "Progress");
    } else {
      const position = progressLabel({ ...card, progress: share });
      this.summarise(position.endsWith("%") ? "" : position, "Played");
      this.nameSlider("Position", `${position}, ${percent}%`);
    }
  }

  private summarise(summary: string, railName: string): void {
    setText(this.summary, summary);
    this.rail.setAttribute("aria-label", railName);
  }

  private nameSlider(name: string, value: string): void {
    this.slider.setAttribute("aria-label", name);
    this.slider.setAttribute("aria-valuetext", value);
  }

  private slide(): void {
    if (!this.card) return;
    const share = Number(this.slider.value) / SLIDER_STEPS;
    this.showShare(this.card, share);
    this.host.setProgress(this.card.id, share);
  }

  private commitPage(): void {
    const { card, pages } = this;
    if (!card || !pages) return;
    const entry = this.pageField.valueAsNumber;
    const valid = Number.isFinite(entry);
    const page = clamp(Math.round(valid ? entry : progressOf(card) * pages), 0, pages);
    this.pageField.value = String(page);
    if (!valid) return;
    this.host.setProgress(card.id, page / pages);
    this.host.endGesture();
  }
}
