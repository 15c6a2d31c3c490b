import type { Card } from "../../../model/card";
import { hoursText } from "../../../model/card-texts";
import { counted, dotted } from "../../../model/phrases";
import { hoursRemaining, isCardDone, progressOf } from "../../../model/progress";
import { clockTime, parseHours, shortTime } from "../../../model/time";
import { consume, el, keepFocusOnPress, setHidden, setText, withAttributes } from "../../kit/dom";
import { makeIcon } from "../../kit/icons";
import { makeButton } from "../../kit/keys";
import type { MenuSection } from "../../kit/menu";
import { sizingItems, speedItem } from "../../panels/card-menu-items";
import { below, type ReaderContext } from "../reader-view";

interface Question {
  name: string;
  value: string;
  parse(text: string): number | undefined;
  apply(value: number): void;
}

/** Where the hours come from, or why there are none. */
function measureText({ estimate }: Card): string | undefined {
  if (estimate.kind === "failed") return estimate.reason;
  if (estimate.kind !== "derived") return estimate.kind === "manual" ? "Set by hand" : undefined;
  const { basis } = estimate;
  if (basis.measure === "duration") return `${clockTime(basis.seconds)} long`;
  const noun = basis.measure === "words" ? "word" : "page";
  return counted(basis.count, noun).replace(/^\d+/, basis.count.toLocaleString("en-US"));
}

function parsePages(text: string): number | undefined {
  return /^\s*[1-9]\d{0,5}\s*$/.test(text) ? Number(text) : undefined;
}

/** A card's hours, with the menu of the ways to change them. */
export class HoursLine {
  private readonly hours = el("span");
  private readonly chevron = makeIcon("chevron");
  private readonly button = keepFocusOnPress(
    makeButton(
      "reader-hours-key",
      (event) => this.context.openMenu(this.menu(), below(event)),
      this.hours,
      this.chevron,
    ),
  );
  private readonly field = withAttributes(el("input", "confirm-field"), { type: "text" });
  private readonly fieldName = el("span");
  private readonly asking = withAttributes(el("label", "reader-hours-field", this.fieldName, this.field), {
    hidden: "",
  });
  private readonly detail = el("p", "reader-hours-detail");
  readonly element = el("div", "reader-hours", this.button, this.asking, this.detail);
  private question: Question | undefined;

  constructor(private readonly context: ReaderContext) {
    this.button.setAttribute("aria-haspopup", "menu");
    this.field.addEventListener("input", () => this.validate());
    this.field.addEventListener("blur", () => this.finish(true));
    this.field.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" && event.key !== "Enter") return;
      consume(event);
      if (event.key === "Escape" || this.validate()) this.finish(event.key === "Enter");
    });
  }

  cardChanged(): void {
    const { card } = this.context;
    const begun = progressOf(card) > 0 && !isCardDone(card);
    setText(this.hours, hoursText(card));
    setText(this.detail, dotted([measureText(card), begun && `${shortTime(hoursRemaining(card))} left`]));
    this.button.disabled = !this.menu().flat().some(Boolean);
  }

  private menu(): MenuSection[] {
    const { card, controller } = this.context;
    const { id, estimate } = card;
    const pages = estimate.kind === "derived" && estimate.basis.measure === "pages" && estimate.basis.count;
    const askPages = () =>
      this.ask({ name: "Pages", value: `${pages}`, parse: parsePages, apply: (n) => controller.setPages(id, n) });
    const askHours = () =>
      this.ask({
        name: "Hours",
        value: shortTime(card.hours),
        parse: parseHours,
        apply: (hours) => controller.setHours(id, hours),
      });
    return [
      [speedItem(controller, card), pages !== false && { label: "Set pages…", icon: "pages", run: askPages }],
      sizingItems(controller, card, askHours),
    ];
  }

  private ask(question: Question): void {
    this.question = question;
    setText(this.fieldName, question.name);
    this.field.value = question.value;
    this.validate();
    setHidden(this.button, true);
    setHidden(this.asking, false);
    this.field.focus();
    this.field.select();
  }

  private validate(): boolean {
    const valid = this.question?.parse(this.field.value) !== undefined;
    this.field.setAttribute("aria-invalid", String(!valid));
    return valid;
  }

  /** The value shown at first is rounded, so leaving it as it is changes nothing. */
  private finish(keep: boolean): void {
    const { question } = this;
    if (!question) return;
    this.question = undefined;
    this.field.blur();
    setHidden(this.asking, true);
    setHidden(this.button, false);
    const value = question.parse(this.field.value);
    if (keep && value !== undefined && this.field.value !== question.value) question.apply(value);
  }
}
