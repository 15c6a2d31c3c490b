import type { Card } from "../../../model/card";
import { parseUnitsText, type UnitLine, unitsTextSummary, writeUnitsText } from "../../../model/units-text";
import { el, setText } from "../../kit/dom";
import { makeKey } from "../../kit/keys";
import { UNITS_HELP_TITLE, UnitsHelp } from "./units-help";

export interface UnitsEditorHooks {
  card(): Card;
  apply(lines: UnitLine[]): void;
  close(): void;
}

const TEXT_ROWS = 6;

/** The text area in which a card's units are typed. It exists only while it is open. */
export class UnitsEditor {
  readonly element: HTMLElement;
  private readonly text = el("textarea", "near-editor-text");
  private readonly summary = el("div", "near-editor-summary");
  private readonly help: UnitsHelp;

  constructor(private readonly hooks: UnitsEditorHooks) {
    this.text.rows = TEXT_ROWS;
    this.text.placeholder = "Enter one unit per line, or type a range like Chapter 1-20.";
    this.text.value = writeUnitsText(hooks.card().units ?? []);
    this.text.addEventListener("input", () => this.summarise());
    this.summarise();

    const helpKey = makeKey({ size: "card", icon: "help", title: UNITS_HELP_TITLE, onClick: () => this.help.toggle() });
    helpKey.classList.add("near-editor-help");
    this.help = new UnitsHelp(helpKey);
    const actions = el(
      "div",
      "near-editor-actions",
      makeKey({ kind: "primary", size: "card", label: "Apply", onClick: () => this.apply() }),
      makeKey({ size: "card", label: "Cancel", onClick: () => hooks.close() }),
      helpKey,
    );
    this.element = el("div", "near-editor", this.text, this.summary, actions);
    this.element.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || event.isComposing) return;
      event.stopPropagation();
      hooks.close();
    });
  }

  focus(): void {
    this.text.focus({ preventScroll: true });
  }

  /** Keeps an open help under its key after the face has moved. */
  follow(): void {
    this.help.follow();
  }

  dispose(): void {
    this.help.close();
    this.element.remove();
  }

  private summarise(): void {
    setText(this.summary, unitsTextSummary(this.text.value, this.hooks.card().hours));
  }

  private apply(): void {
    this.hooks.apply(parseUnitsText(this.text.value));
    this.hooks.close();
  }
}
