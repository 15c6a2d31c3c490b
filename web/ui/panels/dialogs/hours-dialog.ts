import { fitCamera } from "../../../model/camera";
import { parseHours, shortTime } from "../../../model/time";
import type { CanvasController } from "../../canvas/controller/canvas-controller";
import { el, withAttributes } from "../../kit/dom";
import { makeButton } from "../../kit/keys";
import { CardDialog, DIALOG_FIT_MARGIN, type DialogCanvas, isInView } from "./card-dialog";

/** Asks for the hours of a card that the user sizes by hand. */
export class HoursDialog {
  private readonly field = withAttributes(el("input", "confirm-field"), {
    type: "text",
    "aria-label": "Hours",
    placeholder: "6h",
  });
  private readonly setButton = makeButton("confirm-button", () => this.confirm(), "Set");
  private readonly dialog: CardDialog;
  private cardId = "";

  constructor(
    stage: HTMLElement,
    private readonly controller: DialogCanvas & Pick<CanvasController, "flyTo" | "setHours">,
  ) {
    this.dialog = new CardDialog(stage, controller, {
      name: "Set hours",
      content: [el("span", "confirm-text", "Hours"), this.field, this.setButton],
      anchor: () => controller.scene.cards.get(this.cardId),
      confirm: () => this.confirm(),
    });
    this.field.addEventListener("input", () => this.validate());
    // The canvas would take the release of a space typed here for a tap that fits the card.
    this.dialog.element.addEventListener("keyup", (event) => event.stopPropagation());
  }

  get isOpen(): boolean {
    return this.dialog.isOpen;
  }

  ask(cardId: string): void {
    const { controller } = this;
    const card = controller.scene.cards.get(cardId);
    if (!card) return;
    this.cardId = cardId;
    if (!isInView(controller, card.rect))
      controller.flyTo(fitCamera(card.rect, controller.viewport, DIALOG_FIT_MARGIN));
    this.field.value = shortTime(card.hours);
    this.validate();
    this.dialog.open();
    this.field.focus();
    this.field.select();
  }

  private validate(): void {
    this.setButton.disabled = parseHours(this.field.value) === undefined;
  }

  private confirm(): void {
    const hours = parseHours(this.field.value);
    if (hours === undefined) return;
    this.dialog.close();
    this.controller.setHours(this.cardId, hours);
  }
}
