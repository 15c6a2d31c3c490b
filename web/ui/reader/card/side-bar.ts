import { bookYear, bylineText, seriesStatus } from "../../../model/card-texts";
import { kindGlyph, kindLabel } from "../../../model/kinds";
import { dotted } from "../../../model/phrases";
import { ProgressTracker } from "../../canvas/near/progress-tracker";
import { CoverUrls } from "../../kit/cover-urls";
import { el, setHidden, setText, withAttributes } from "../../kit/dom";
import { makeIcon } from "../../kit/icons";
import type { ReaderContext } from "../reader-view";
import { HoursLine } from "./hours-line";

/** The book's left page: what the card is, how long it takes and how far it has come. */
export class SideBar {
  readonly element: HTMLElement;
  private readonly covers = new CoverUrls(() => this.showCover());
  private readonly cover = withAttributes(el("img", "reader-cover"), { alt: "", draggable: "false", hidden: "" });
  private readonly kind = el("div", "reader-kind");
  private readonly title = withAttributes(el("h1", "reader-title"), { dir: "auto" });
  private readonly byline = el("p", "reader-where");
  private readonly hours: HoursLine;
  private readonly tracker: ProgressTracker;

  constructor(private readonly context: ReaderContext) {
    this.hours = new HoursLine(context);
    this.tracker = new ProgressTracker(context.controller);
    const heading = el("div", "reader-heading", this.kind, this.title, this.byline);
    this.element = el(
      "aside",
      "reader-side",
      el("div", "reader-head", this.cover, heading),
      this.hours.element,
      this.tracker.element,
    );
    // What was read so far becomes its own undo step, before the tracker makes the next.
    this.element.addEventListener("pointerdown", () => context.bookmark.settle());
    this.cover.addEventListener("load", () => setHidden(this.cover, false));
    this.cardChanged();
  }

  cardChanged(): void {
    const { card } = this.context;
    const year = bookYear(card)?.toString();
    this.kind.replaceChildren(makeIcon(kindGlyph(card)), dotted([kindLabel(card), year, seriesStatus(card)]));
    setText(this.title, card.title.trim() || "Untitled card");
    setText(this.byline, bylineText(card));
    this.element.classList.toggle("has-units", Boolean(card.units?.length));
    this.hours.cardChanged();
    this.tracker.setCard(card);
    this.showCover();
  }

  dispose(): void {
    this.covers.keepOnly([]);
    this.tracker.dispose();
  }

  private showCover(): void {
    const { card, hooks } = this.context;
    this.covers.keepOnly([card]);
    const url = this.covers.urlOf(card, () => hooks.coverBytes(card));
    if (!url) setHidden(this.cover, true);
    else if (this.cover.src !== url) this.cover.src = url;
  }
}
