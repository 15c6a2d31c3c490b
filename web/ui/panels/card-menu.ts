import type { Card } from "../../model/card";
import { readablePath } from "../../model/card-open";
import type { Point } from "../../model/geometry";
import { isMediaCard, trackerMode } from "../../model/tracker-mode";
import { isShell } from "../../shell/bridge";
import { openUrl } from "../../shell/opener";
import type { CanvasController } from "../canvas/controller/canvas-controller";
import type { MenuSection } from "../kit/menu";
import { Menu } from "../kit/menu";
import { extraBrowserUrl, offeredOpenWith, openActions } from "../kit/open-actions";
import { doneItem, focusItem, sizingItems, speedItem } from "./card-menu-items";

export interface CardMenuHooks {
  deleteCards(ids: string[], currentId: string): void;
  setHours(id: string): void;
  /** Only inside the shell. Read each time the menu opens. */
  popOut?: { isOut(id: string): boolean; popOut(id: string): void; putBack(id: string): void };
}

/** The cards that the menu acts on together, and what the labels of those items end in. */
interface Subjects {
  ids: string[];
  suffix: string;
}

/**
 * The context menu of a card, or of the selection that the card is a part of. It closes when the view moves or its card
 * goes out of sight, since its items would then act on a card that the user no longer sees.
 */
export class CardMenu {
  private readonly menu: Menu;
  private cardId: string | null = null;
  /** Whether the card has been in view since the menu opened: a menu opened from a list may be for a card off screen. */
  private cardSeen = false;
  /** The camera's moves when the menu opened. A flight that was already under way may go on. */
  private cameraMoves = 0;

  constructor(
    stage: HTMLElement,
    private readonly controller: CanvasController,
    readonly hooks: CardMenuHooks,
  ) {
    this.menu = new Menu(stage, () => {
      this.cardId = null;
    });
    controller.onFrame(() => this.followCard());
  }

  get isOpen(): boolean {
    return this.cardId !== null;
  }

  /** `at` is in client pixels. */
  open(cardId: string, at: Point): void {
    const { scene, selectedIds } = this.controller;
    const card = scene.cards.get(cardId);
    if (!card) return;
    const ids = selectedIds.has(cardId) ? [...selectedIds] : [cardId];
    const subjects = { ids, suffix: ids.length > 1 ? ` (${ids.length} cards)` : "" };
    this.cardId = cardId;
    this.cardSeen = this.inView(cardId);
    this.cameraMoves = this.controller.cameraMoves;
    this.menu.open(
      [
        this.opening(card),
        this.state(card, subjects),
        this.tracking(card),
        sizingItems(this.controller, card, () => this.hooks.setHours(cardId)),
        this.source(card),
        this.removal(card, subjects),
      ],
      at,
    );
  }

  close(): void {
    this.menu.close();
  }

  cardRemoved(id: string): void {
    if (id === this.cardId) this.close();
  }

  private followCard(): void {
    if (this.cardId === null) return;
    const seen = this.inView(this.cardId);
    const { cameraMoves, isFlying } = this.controller;
    // The flight under way when the menu opened may take the card out of view: then it is as if the menu had been
    // opened for a card off screen.
    const leftByThatFlight = isFlying && cameraMoves === this.cameraMoves;
    if ((this.cardSeen && !seen && !leftByThatFlight) || cameraMoves !== this.cameraMoves) this.close();
    else this.cardSeen = seen;
  }

  private inView(id: string): boolean {
    return this.controller.detailLevelOf(id) !== undefined;
  }

  private opening(card: Card): MenuSection {
    const { controller } = this;
    const way = offeredOpenWith(card);
    const url = extraBrowserUrl(card);
    return [
      way && {
        label: way === "player" ? "Play" : "Open",
        icon: openActions[way].icon,
        run: () => controller.openContent(card.id),
      },
      url !== undefined && { label: "Open in browser", icon: "external", run: () => void openUrl(url) },
      { label: "Notes and attachments", icon: "paperclip", run: () => controller.openCard(card.id, "notes") },
    ];
  }

  private state(card: Card, { ids, suffix }: Subjects): MenuSection {
    const { controller } = this;
    const { popOut } = this.hooks;
    const out = popOut?.isOut(card.id);
    return [
      doneItem(controller, card),
      focusItem(controller, card, ids, suffix),
      popOut && {
        label: out ? "Put back" : "Pop out",
        icon: "popOut",
        run: () => (out ? popOut.putBack(card.id) : popOut.popOut(card.id)),
      },
    ];
  }

  private tracking(card: Card): MenuSection {
    const { controller } = this;
    const mode = trackerMode(card);
    return [
      { label: mode === "units" ? "Edit units" : "Add units", icon: "list", run: () => controller.editUnits(card.id) },
      mode !== "units" &&
        !isMediaCard(card) && {
          label: mode === "done" ? "Add progress slider" : "Remove progress slider",
          icon: "slider",
          run: () => controller.setPositionTracking(card.id, mode === "done"),
        },
      speedItem(controller, card),
    ];
  }

  private source(card: Card): MenuSection {
    const { controller } = this;
    return [
      card.source.kind === "file" &&
        isShell() && { label: "Show in folder", icon: "folder", run: () => controller.revealCard(card.id) },
      card.estimate.kind !== "derived" &&
        !readablePath(card) && { label: "Look up", icon: "search", run: () => controller.findTitle(card.id) },
    ];
  }

  private removal(card: Card, { ids, suffix }: Subjects): MenuSection {
    return [
      { label: `Archive${suffix}`, icon: "archive", run: () => this.controller.archiveCards(ids) },
      { label: `Delete${suffix}`, icon: "trash", danger: true, run: () => this.hooks.deleteCards(ids, card.id) },
    ];
  }
}
