import type { Card } from "../../../model/card";
import { unionBounds } from "../../../model/geometry";
import type { CanvasController } from "../../canvas/controller/canvas-controller";
import { consume, el } from "../../kit/dom";
import { makeButton } from "../../kit/keys";
import { confirmTitle } from "../../kit/titles";
import { CardDialog, DIALOG_FIT_MARGIN, type DialogCanvas, isInView } from "./card-dialog";

/** Asks before cards go to the trash. */
export class DeleteConfirm {
  private readonly text = el("span", "confirm-text");
  private readonly deleteButton = makeButton("confirm-button is-danger", () => this.confirm(), "Delete");
  private readonly dialog: CardDialog;
  private pendingIds: string[] = [];
  private anchorId = "";

  constructor(
    stage: HTMLElement,
    private readonly controller: DialogCanvas & Pick<CanvasController, "fitRect" | "removeCards">,
  ) {
    this.dialog = new CardDialog(stage, controller, {
      name: "Delete",
      content: [this.text, this.deleteButton],
      anchor: () => this.anchor(),
      confirm: () => this.confirm(),
    });
    this.dialog.element.addEventListener("keydown", (event) => {
      if (event.key === "Delete" || event.key === "Backspace") consume(event);
    });
  }

  get isOpen(): boolean {
    return this.dialog.isOpen;
  }

  /** `fromId` is the card that the request came from. */
  ask(ids: Iterable<string>, fromId?: string | null): void {
    const cards = [...ids].flatMap((id) => this.controller.scene.cards.get(id) ?? []);
    const bounds = unionBounds(cards.map((card) => card.rect));
    const anchor = cards.find((card) => card.id === fromId) ?? cards[0];
    if (!bounds || !anchor) return;
    this.pendingIds = cards.map((card) => card.id);
    this.anchorId = anchor.id;
    if (!isInView(this.controller, bounds)) this.controller.fitRect(bounds, DIALOG_FIT_MARGIN);
    this.text.textContent =
      cards.length === 1 ? `Delete “${confirmTitle(anchor.title)}”?` : `Delete ${cards.length} cards?`;
    this.dialog.open();
    this.deleteButton.focus();
  }

  private anchor(): Card | undefined {
    const { cards } = this.controller.scene;
    if (!cards.has(this.anchorId)) {
      this.pendingIds = this.pendingIds.filter((id) => cards.has(id));
      this.anchorId = this.pendingIds[0] ?? "";
    }
    return cards.get(this.anchorId);
  }

  private confirm(): void {
    this.dialog.close();
    this.controller.removeCards(this.pendingIds.splice(0));
  }
}
