import type { Rect, Size } from "../../../model/geometry";
import { centredLeft, EDGE_MARGIN, moveTo, placeAbove, sizeOf } from "../../kit/anchoring";
import { consume, el, setHidden, withAttributes } from "../../kit/dom";
import { makeKey } from "../../kit/keys";
import { SegmentedSwitch } from "../../kit/segmented-switch";
import type { TitlePicker } from "../../kit/title-picker";
import { type ComposerView, composerViews } from "./composer-views";

export interface ComposerActions {
  choose(view: ComposerView): void;
  /** Escape in the search box, and the Cancel key of a replacement. */
  back(): void;
  finish(): void;
  useFiles(files: File[]): void;
}

const ROW_GAP_PX = 20;
const SEARCH_GAP_PX = 8;
const ACCEPTED_FILES = ".pdf,.epub,.docx,.txt,.md,.markdown,audio/*,video/*";

/** The composer's elements: the row of keys above a card, and the search box under that row. */
export class ComposerBox {
  private readonly row = withAttributes(el("div", "card-actions new-card-row"), {
    role: "toolbar",
    "aria-label": "New card",
  });
  private readonly heading = el("div", "new-card-heading");
  private readonly hint = el("div", "new-card-hint");
  private readonly search: HTMLElement;
  private readonly fileInput = withAttributes(el("input", "new-card-file"), {
    type: "file",
    accept: ACCEPTED_FILES,
    multiple: "",
    hidden: "",
  });
  private viewSwitch: SegmentedSwitch<ComposerView> | undefined;

  constructor(
    stage: HTMLElement,
    private readonly picker: TitlePicker,
    private readonly actions: ComposerActions,
  ) {
    this.search = el("div", "new-card-search", this.heading, picker.element, this.hint);
    this.search.addEventListener("keydown", (event) => {
      if (event.key !== "Escape" || event.isComposing) return;
      consume(event);
      actions.back();
    });
    this.fileInput.addEventListener("change", () => {
      const files = [...(this.fileInput.files ?? [])];
      this.fileInput.value = "";
      if (files.length > 0) actions.useFiles(files);
    });
    this.hide();
    stage.append(this.row, this.search, this.fileInput);
  }

  buildForNewCard(): void {
    this.heading.hidden = true;
    this.hint.textContent = "↑ ↓ to browse · Enter to add · Esc to go back";
    this.picker.setNoMatches("No matches. Try a different title, or select Write.");
    const file = makeKey({
      size: "card",
      icon: "file",
      label: "File…",
      title: "Create a card from a file",
      onClick: () => this.fileInput.click(),
    });
    const finish = makeKey({
      kind: "primary",
      size: "card",
      icon: "check",
      label: "Finish",
      title: "Finish (Esc)",
      onClick: this.actions.finish,
    });
    finish.classList.add("new-card-finish");
    this.fillRow(composerViews, file, finish);
  }

  buildForReplacing(title: string): void {
    this.heading.hidden = false;
    this.heading.textContent = `Replace “${title}” with…`;
    this.hint.textContent = "↑ ↓ to browse · Enter to replace · Esc to cancel";
    this.picker.setNoMatches("No matches. Try a different title.");
    this.fillRow(
      composerViews.filter((view) => view.value !== "write"),
      makeKey({ size: "card", label: "Cancel", title: "Cancel (Esc)", onClick: this.actions.back }),
    );
  }

  /** `card` is the card's rectangle on screen. */
  show(view: ComposerView, card: Rect, room: Size): void {
    const searching = view !== "write";
    const appears = searching && this.search.hidden;
    this.viewSwitch?.set(view);
    setHidden(this.row, false);
    setHidden(this.search, !searching);

    const rowSize = sizeOf(this.row);
    const searchWidth = this.search.offsetWidth;
    const rowPlace = placeAbove(card, rowSize, room, ROW_GAP_PX);
    moveTo(this.row, rowPlace);
    if (!searching) return;
    const top = Math.round(rowPlace.y + rowSize.h + SEARCH_GAP_PX);
    moveTo(this.search, { x: centredLeft(card, searchWidth, room), y: top });
    this.search.style.maxHeight = `${Math.max(0, room.h - top - EDGE_MARGIN)}px`;
    // A look-up can begin while the camera is still on its way to the card, when the hidden box could not take the focus.
    if (appears) this.picker.focus();
  }

  hide(): void {
    setHidden(this.row, true);
    setHidden(this.search, true);
  }

  private fillRow(choices: typeof composerViews, ...keys: HTMLElement[]): void {
    this.viewSwitch = new SegmentedSwitch<ComposerView>({
      name: "Make the card from",
      size: "card",
      choices,
      value: undefined,
      onChoose: this.actions.choose,
    });
    this.row.replaceChildren(this.viewSwitch.element, ...keys);
  }
}
