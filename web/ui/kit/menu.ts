import type { Point } from "../../model/geometry";
import { EDGE_MARGIN, keepInside, moveTo, placeInside, sizeOf } from "./anchoring";
import { onOutsidePress } from "./dismiss";
import { consume, el, withAttributes } from "./dom";
import { type IconName, makeIcon } from "./icons";
import { makeButton } from "./keys";

const SUBMENU_OVERLAP = 4;

export interface MenuChoice {
  label: string;
  detail: string;
  checked: boolean;
  run(): void;
}

export type MenuItem = { label: string; icon: IconName; danger?: boolean } & (
  | { run(): void }
  | { choices: MenuChoice[] }
);

/** Items that stand together between separators. Anything false is left out, and so is a section left empty. */
export type MenuSection = (MenuItem | false | undefined)[];

/**
 * A context menu on the stage, with one level of submenus. A press outside, the wheel, a lost focus or the focus moving
 * elsewhere (to a panel that a key opened) closes it.
 */
export class Menu {
  private readonly element = withAttributes(el("div", "menu"), { role: "menu", hidden: "" });
  private readonly submenu = withAttributes(el("div", "menu menu-sub"), { role: "menu", hidden: "" });
  private subOwner: HTMLElement | undefined;

  constructor(
    private readonly stage: HTMLElement,
    private readonly onClose?: () => void,
  ) {
    stage.append(this.element);
    onOutsidePress(this.element, () => this.close());
    window.addEventListener("wheel", () => this.close(), { capture: true, passive: true });
    window.addEventListener("blur", () => this.close());
    document.addEventListener("focusin", ({ target }) => {
      if (!(target instanceof Node && this.element.contains(target))) this.close();
    });
    window.addEventListener("keydown", (event) => this.isOpen && this.handleKey(event), true);
  }

  get isOpen(): boolean {
    return !this.element.hidden;
  }

  /** `at` is in client pixels. */
  open(sections: MenuSection[], at: Point): void {
    this.closeSub();
    const rows = sections
      .map((section) => section.flatMap((item) => (item ? [this.itemButton(item)] : [])))
      .filter((buttons) => buttons.length > 0)
      .flatMap((buttons, index) => (index > 0 ? [el("div", "menu-separator"), ...buttons] : buttons));
    this.element.replaceChildren(...rows, this.submenu);
    this.element.classList.remove("is-tight");
    this.element.hidden = false;
    const stage = this.stage.getBoundingClientRect();
    this.element.classList.toggle("is-tight", this.element.offsetHeight > stage.height - 2 * EDGE_MARGIN);
    const point = { x: at.x - stage.left, y: at.y - stage.top };
    moveTo(this.element, placeInside(point, sizeOf(this.element), { w: stage.width, h: stage.height }));
    rows[0]?.focus({ preventScroll: true });
  }

  close(): void {
    if (!this.isOpen) return;
    this.closeSub();
    this.element.hidden = true;
    this.onClose?.();
  }

  private itemButton(item: MenuItem): HTMLButtonElement {
    const button = "choices" in item ? this.submenuButton(item.choices) : this.actionButton(item.run);
    button.prepend(makeIcon(item.icon), el("span", "", item.label));
    button.classList.toggle("is-danger", item.danger === true);
    if ("run" in item) button.addEventListener("pointerenter", () => this.closeSub());
    return withAttributes(button, { role: "menuitem" });
  }

  private actionButton(run: () => void): HTMLButtonElement {
    return makeButton("menu-item", () => {
      this.close();
      run();
    });
  }

  private submenuButton(choices: MenuChoice[]): HTMLButtonElement {
    const button = makeButton(
      "menu-item",
      () => this.openSub(button, choices, true),
      makeIcon("right", "menu-chevron"),
    );
    button.addEventListener("pointerenter", () => this.openSub(button, choices, false));
    return withAttributes(button, { "aria-haspopup": "menu" });
  }

  private choiceButton({ label, detail, checked, run }: MenuChoice): HTMLButtonElement {
    const button = this.actionButton(run);
    const mark = checked ? makeIcon("check", "menu-mark") : el("span", "menu-mark");
    button.append(mark, el("span", "", label), el("span", "menu-detail", detail));
    return withAttributes(button, { role: "menuitemradio", "aria-checked": String(checked) });
  }

  private openSub(owner: HTMLElement, choices: MenuChoice[], focus: boolean): void {
    if (owner !== this.subOwner) {
      this.closeSub();
      this.subOwner = owner;
      owner.classList.add("is-open");
      this.submenu.replaceChildren(...choices.map((choice) => this.choiceButton(choice)));
      this.submenu.hidden = false;
      this.placeSub(owner);
    }
    if (focus) this.submenu.querySelector("button")?.focus({ preventScroll: true });
  }

  private placeSub(owner: HTMLElement): void {
    const { offsetLeft: left, offsetTop: top, offsetWidth: width } = this.element;
    const size = sizeOf(this.submenu);
    const fitsRight = left + width + size.w - SUBMENU_OVERLAP <= this.stage.clientWidth - EDGE_MARGIN;
    moveTo(this.submenu, {
      x: fitsRight ? width - SUBMENU_OVERLAP : SUBMENU_OVERLAP - size.w,
      y: keepInside(top + owner.offsetTop - SUBMENU_OVERLAP, size.h, this.stage.clientHeight) - top,
    });
  }

  private closeSub(focusOwner = false): void {
    if (focusOwner) this.subOwner?.focus({ preventScroll: true });
    this.subOwner?.classList.remove("is-open");
    this.subOwner = undefined;
    this.submenu.hidden = true;
  }

  private handleKey(event: KeyboardEvent): void {
    const focused = document.activeElement;
    const inSubmenu = this.submenu.contains(focused);
    switch (event.key) {
      case "Escape":
        if (this.subOwner) this.closeSub(true);
        else this.close();
        break;
      case "ArrowLeft":
        if (inSubmenu) this.closeSub(true);
        break;
      case "ArrowRight":
        if (focused instanceof HTMLElement && focused.matches(".menu-item[aria-haspopup]")) focused.click();
        break;
      case "ArrowDown":
      case "ArrowUp":
        stepFocus(inSubmenu ? this.submenu : this.element, event.key === "ArrowDown" ? 1 : -1);
        break;
      case "Enter":
      case " ":
        // These press the focused item, and must not also act on the canvas behind it.
        if (this.element.contains(focused)) event.stopPropagation();
        return;
      default:
        return;
    }
    consume(event);
  }
}

function stepFocus(menu: HTMLElement, step: 1 | -1): void {
  const items = [...menu.children].filter((child) => child instanceof HTMLButtonElement);
  const at = items.findIndex((item) => item.matches(":focus"));
  items.at(at < 0 ? Math.min(step, 0) : (at + step) % items.length)?.focus({ preventScroll: true });
}
