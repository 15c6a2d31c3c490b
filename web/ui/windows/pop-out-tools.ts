import type { Card } from "../../model/card";
import { browserUrl, openWith, textPath } from "../../model/card-open";
import { isCardDone } from "../../model/progress";
import { el } from "../kit/dom";
import { makeIcon } from "../kit/icons";
import { makeKey, nameControl } from "../kit/keys";
import { Menu, type MenuSection } from "../kit/menu";
import { openActions } from "../kit/open-actions";
import type { PopOutController } from "./pop-out-controller";
import { popOutSize } from "./pop-out-size";
import { Pin } from "./small-window";
import type { PopOutAction, PopOutCardMessage } from "./window-messages";

/** How far inside the card's top corners the keys sit. */
const KEY_INSET_PX = 6;
const MENU_GAP_PX = 4;
const ROOM_GAP_PX = 4;

/** The keys in the top corners of a card window, and the menu behind "More". */
export class PopOutTools {
  private readonly more = makeKey({ size: "card", icon: "more", title: "More", onClick: () => this.openMenu() });
  private readonly openKey = makeKey({ size: "card", onClick: () => this.openContent() });
  private readonly pin: Pin;
  private readonly menu: Menu;
  private readonly left = el("div", "pop-out-tools is-left");
  private readonly right = el("div", "pop-out-tools is-right");
  private shown: PopOutCardMessage | undefined;

  constructor(
    private readonly stage: HTMLElement,
    private readonly app: Pick<PopOutController, "setDone" | "setNow">,
    private readonly send: (action: PopOutAction) => void,
  ) {
    const pinKey = makeKey({ size: "card", icon: "pin", onClick: () => this.pin.toggle() });
    const putBack = makeKey({
      size: "card",
      icon: "close",
      title: "Put back on the canvas",
      onClick: () => send({ kind: "putBack" }),
    });
    this.pin = new Pin(pinKey, send);
    stage.append(this.left, this.right);
    this.left.append(this.more, this.openKey);
    this.right.append(pinKey, putBack);
    this.menu = new Menu(stage);
  }

  show(message: PopOutCardMessage): void {
    const { card } = message;
    this.shown = message;
    this.pin.show(message.pinned);
    this.stage.style.setProperty("--tools-inset", `${popOutSize(card.rect).card.y + KEY_INSET_PX}px`);
    const kind = openWith(card);
    this.openKey.hidden = !kind;
    if (kind) {
      const { title, icon } = openActions[browserUrl(card) ? "browser" : kind];
      nameControl(this.openKey, title).replaceChildren(makeIcon(icon));
    }
    this.makeRoom();
  }

  /** The face's top row keeps clear of the keys, which would otherwise cover its kind and its time. */
  private makeRoom(): void {
    const { style } = this.stage;
    style.setProperty("--tools-left-room", `${this.left.offsetWidth + KEY_INSET_PX + ROOM_GAP_PX}px`);
    style.setProperty("--tools-right-room", `${this.right.offsetWidth + KEY_INSET_PX + ROOM_GAP_PX}px`);
  }

  private openContent(): void {
    if (this.shown) this.send({ kind: browserUrl(this.shown.card) ? "openLink" : "open" });
  }

  private openMenu(): void {
    const { left, bottom } = this.more.getBoundingClientRect();
    if (this.shown)
      this.menu.open([this.menuItems(this.shown.card, this.shown.inNow)], { x: left, y: bottom + MENU_GAP_PX });
  }

  private menuItems(card: Card, inNow: boolean): MenuSection {
    const { app, pin } = this;
    const sends = (action: PopOutAction) => () => this.send(action);
    const showContent = sends({ kind: "show", face: "content" });
    const done = isCardDone(card);
    const readsPage = Boolean(browserUrl(card)) && openWith(card) === "reader";
    return [
      {
        label: done ? "Reopen" : "Mark as done",
        icon: done ? "rotate" : "check",
        run: () => app.setDone(card.id, !done),
      },
      { label: inNow ? "Remove from Focus" : "Add to Focus", icon: "star", run: () => app.setNow([card.id], !inNow) },
      readsPage && { label: openActions.reader.title, icon: "book", run: sends({ kind: "open" }) },
      Boolean(textPath(card)) && { label: "Edit", icon: "edit", run: showContent },
      { label: "Notes and attachments", icon: "paperclip", run: sends({ kind: "show", face: "notes" }) },
      { label: "Show on the canvas", icon: "canvas", run: showContent },
      { label: pin.actionLabel, icon: "pin", run: () => pin.toggle() },
      { label: "Put back", icon: "close", run: sends({ kind: "putBack" }) },
    ];
  }
}
