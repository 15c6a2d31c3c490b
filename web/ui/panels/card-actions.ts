import type { Card } from "../../model/card";
import { browserUrl, openWith, textPath } from "../../model/card-open";
import { atLeastLevel } from "../../model/detail-levels";
import { type Point, type Rect, rectsOverlap, type Size } from "../../model/geometry";
import { openUrl } from "../../shell/opener";
import type { CanvasController } from "../canvas/controller/canvas-controller";
import { EDGE_MARGIN, freeStrip, moveTo, placeAbove, sizeOf } from "../kit/anchoring";
import { el, setHidden, withAttributes } from "../kit/dom";
import type { KeyOptions } from "../kit/keys";
import { makeKey } from "../kit/keys";
import { extraBrowserUrl, offeredOpenWith, openActions } from "../kit/open-actions";
import { keepClearOfTooltips } from "../kit/tooltips";

const GAP_ABOVE_CARD = 20;
const GAP_ABOVE_CAPTION = 6;
/** The keys in the stage's top corners, which the toolbar must not go under. */
const FURNITURE = ".corner > *, .now-corner";
const MENU_GAP = 4;

export interface CardActionsHooks {
  openMenu(cardId: string, clientPoint: Point): void;
  /** Something else stands at the card, and the toolbar steps back. */
  yields(): boolean;
}

const smallKey = (options: KeyOptions) => makeKey({ size: "card", ...options });

/** The toolbar that floats above the current card. */
export class CardActions {
  private readonly element = keepClearOfTooltips(
    withAttributes(el("div", "card-actions"), { role: "toolbar", "aria-label": "Card actions", hidden: "" }),
  );
  /** What the keys were built for; they are built and measured again only when it changes. */
  private stateKey = "";
  private size: Size = { w: 0, h: 0 };

  constructor(
    private readonly stage: HTMLElement,
    private readonly controller: CanvasController,
    private readonly hooks: CardActionsHooks,
  ) {
    stage.append(this.element);
    controller.onFrame(() => this.update());
  }

  private update(): void {
    const { controller, element } = this;
    const card = this.subject();
    setHidden(element, !card);
    if (!card) {
      this.stateKey = "";
      return;
    }
    const inFocus = controller.nowIds.includes(card.id);
    const writing = controller.isWriting(card.id);
    const stateKey = [card.id, openWith(card), browserUrl(card), Boolean(textPath(card)), inFocus, writing].join("|");
    if (stateKey !== this.stateKey) {
      this.stateKey = stateKey;
      element.replaceChildren(
        ...(writing
          ? [this.finishKey(card)]
          : [...this.openKeys(card), this.focusKey(card, inFocus), this.moreKey(card)]),
      );
      this.size = sizeOf(element);
    }
    // Within the strip that the side panels leave, since the index panel stands below the toolbar.
    const strip = freeStrip(controller.viewport, controller.viewInsets);
    const anchor = controller.screenRectOf(card);
    const at = placeAbove({ ...anchor, x: anchor.x - strip.x }, this.size, strip, GAP_ABOVE_CARD);
    const captions = controller.lastStats.handles.map(({ rect }) => rect);
    moveTo(
      element,
      clearOfCaptions({ ...this.size, x: at.x + strip.x, y: at.y }, captions, () => this.furniture()),
    );
  }

  /** In the stage's pixels. Read only when a caption is in the way, which is seldom. */
  private furniture(): Rect[] {
    const stage = this.stage.getBoundingClientRect();
    return [...this.stage.querySelectorAll(FURNITURE)].map((element) => {
      const { left, top, width, height } = element.getBoundingClientRect();
      return { x: left - stage.left, y: top - stage.top, w: width, h: height };
    });
  }

  private subject(): Card | undefined {
    const { controller } = this;
    const id = controller.selectedId;
    if (id === null || controller.selectedIds.size > 1 || this.hooks.yields()) return undefined;
    const card = atLeastLevel(controller.detailLevelOf(id), "mid") ? controller.scene.cards.get(id) : undefined;
    const strip = freeStrip(controller.viewport, controller.viewInsets);
    return card && rectsOverlap(controller.screenRectOf(card), strip) ? card : undefined;
  }

  private finishKey({ id }: Card): HTMLElement {
    const onClick = () => this.controller.finishWriting(id);
    return smallKey({ kind: "primary", icon: "check", label: "Finish", title: "Finish writing (Esc)", onClick });
  }

  private openKeys(card: Card): HTMLElement[] {
    const { controller } = this;
    const way = offeredOpenWith(card);
    const url = extraBrowserUrl(card);
    const keys: KeyOptions[] = [];
    if (textPath(card))
      keys.push({ icon: "edit", title: "Edit card text", onClick: () => controller.editContent(card.id) });
    if (way) {
      const { icon, title } = openActions[way];
      const shortcut = way === "reader" || way === "player" ? " (Enter)" : "";
      keys.push({ icon, title: title + shortcut, onClick: () => controller.openContent(card.id) });
    }
    if (url) keys.push({ ...openActions.browser, onClick: () => void openUrl(url) });
    return keys.map(smallKey);
  }

  private focusKey({ id }: Card, inFocus: boolean): HTMLElement {
    const title = inFocus ? "Remove from Focus" : "Add to Focus";
    const key = smallKey({ icon: "star", title, onClick: () => this.controller.setNow([id], !inFocus) });
    key.classList.toggle("is-starred", inFocus);
    return withAttributes(key, { "aria-pressed": String(inFocus) });
  }

  private moreKey({ id }: Card): HTMLElement {
    const onClick = () => {
      const { left, bottom } = key.getBoundingClientRect();
      this.hooks.openMenu(id, { x: left, y: bottom + MENU_GAP });
    };
    const key = smallKey({ icon: "more", title: "More", onClick });
    return key;
  }
}

/**
 * Where the toolbar goes when the place above its card is taken by a group's caption: above the caption when that is
 * inside the stage and clear of the keys in its corners, else where it was. Screen rectangles, in the stage's pixels.
 * Below the card it would cover the card's label, the next cards or the dock.
 */
export function clearOfCaptions(toolbar: Rect, captions: readonly Rect[], furniture: () => readonly Rect[]): Point {
  const inTheWay = captions.filter((caption) => rectsOverlap(caption, toolbar));
  if (inTheWay.length === 0) return toolbar;
  const above = { ...toolbar, y: Math.min(...inTheWay.map(({ y }) => y)) - GAP_ABOVE_CAPTION - toolbar.h };
  const clear = above.y >= EDGE_MARGIN && !furniture().some((each) => rectsOverlap(each, above));
  return clear ? above : toolbar;
}
