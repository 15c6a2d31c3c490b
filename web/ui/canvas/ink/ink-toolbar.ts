import type { Point, Size } from "../../../model/geometry";
import { type InkColour, inkColours } from "../../../model/ink";
import { moveTo, placeAbove, sizeOf } from "../../kit/anchoring";
import { el, keepFocusOnPress, setHidden, withAttributes } from "../../kit/dom";
import type { IconName } from "../../kit/icons";
import { makeButton, makeKey, nameControl } from "../../kit/keys";
import type { InkSelection } from "./ink-selection";

/** The row of actions above the selected label or arrow. */
export class InkToolbar {
  readonly element = withAttributes(el("div", "card-actions ink-row"), {
    role: "toolbar",
    "aria-label": "Label and arrow actions",
    hidden: "",
  });
  private rowKey = "";
  private size: Size = { w: 0, h: 0 };

  constructor(
    private readonly selection: InkSelection,
    private readonly chooseColour: (colour: InkColour) => void,
  ) {}

  /** `anchor` is where the middle of the row's bottom edge belongs; without one the row hides. */
  show(anchor: Point | undefined, room: Size): void {
    const { item } = this.selection;
    setHidden(this.element, !anchor || !item);
    if (!anchor || !item) return;
    const key = `${item.id}:${item.colour}`;
    if (key !== this.rowKey) {
      this.rowKey = key;
      this.build(item.colour, this.selection.arrow !== undefined);
      this.size = sizeOf(this.element);
    }
    moveTo(this.element, placeAbove({ ...anchor, w: 0, h: 0 }, this.size, room, 0));
  }

  private build(chosen: InkColour, forArrow: boolean): void {
    const { selection } = this;
    const key = (title: string, icon: IconName, onClick: () => void) => makeKey({ size: "card", title, icon, onClick });
    const arrowKeys = () => [
      key("Thinner", "minus", () => selection.stepWidth("thinner")),
      key("Thicker", "plus", () => selection.stepWidth("thicker")),
      key("Reverse", "flip", () => selection.reverse()),
    ];
    this.element.replaceChildren(
      el("div", "ink-swatches", ...inkColours.map((colour) => this.swatch(colour, colour === chosen))),
      ...(forArrow ? arrowKeys() : []),
      key("Delete (Delete)", "trash", () => selection.remove()),
    );
  }

  private swatch(colour: InkColour, chosen: boolean): HTMLButtonElement {
    const button = makeButton("ink-swatch", () => this.chooseColour(colour));
    button.setAttribute("aria-pressed", String(chosen));
    button.style.setProperty("--swatch", `var(--pen-${colour})`);
    return keepFocusOnPress(nameControl(button, colour.charAt(0).toUpperCase() + colour.slice(1)));
  }
}
