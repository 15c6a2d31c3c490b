import { type Rect, rectsOverlap } from "../../model/geometry";
import { fitsOnSide, moveTo, oppositeSide, placeOnSide, type Side, sizeOf } from "./anchoring";
import { el, withAttributes } from "./dom";

const SHOW_DELAY_MS = 500;
/** A tooltip that follows another within this time shows at once. */
const WARM_MS = 400;
const GAP = 8;
const HIDING_EVENTS = ["keydown", "scroll", "wheel", "pointermove"];

export interface TooltipContent {
  heading?: string;
  lines: string[];
}

export type TooltipText = string | (() => string | TooltipContent);

interface RichTooltip {
  text: TooltipText;
  side: Side;
  beside?: Element;
}

const richTooltips = new WeakMap<Element, RichTooltip>();

/** A function is called each time the tooltip shows. `beside` lends its left and right edges to the placement. */
export function setTooltip(element: Element, text: TooltipText, side: Side = "top", beside?: Element): void {
  richTooltips.set(element, { text, side, beside });
  element.setAttribute("data-tooltip", "");
}

function hasOwnName(element: Element): boolean {
  return (
    (element.hasAttribute("aria-label") && !element.hasAttribute("data-tooltip-names")) ||
    element.matches("[aria-labelledby], input, select, textarea") ||
    Boolean(element.textContent?.trim())
  );
}

/** Moves a `title` out of the engine's reach, keeping the accessible name that it gave. */
function convertTitle(element: Element): void {
  const title = element.getAttribute("title");
  if (title === null) return;
  element.removeAttribute("title");
  if (!title) {
    if (!richTooltips.has(element)) element.removeAttribute("data-tooltip");
    return;
  }
  element.setAttribute("data-tooltip", title);
  if (!hasOwnName(element)) withAttributes(element, { "aria-label": title, "data-tooltip-names": "" });
}

function convertTitlesIn(root: Element): void {
  convertTitle(root);
  for (const element of root.querySelectorAll("[title]")) convertTitle(element);
}

function anchorOf({ target }: Event): Element | undefined {
  return (target instanceof Element && target.closest("[data-tooltip]")) || undefined;
}

function contentOf(anchor: Element): TooltipContent {
  const text = richTooltips.get(anchor)?.text ?? anchor.getAttribute("data-tooltip") ?? "";
  const content = typeof text === "function" ? text() : text;
  const { heading, lines }: TooltipContent = typeof content === "string" ? { lines: [content] } : content;
  return { heading, lines: lines.filter(Boolean) };
}

function anchorBox(anchor: Element, beside: Element | undefined): Rect {
  const own = anchor.getBoundingClientRect();
  const across = beside?.getBoundingClientRect() ?? own;
  return { x: across.left, y: own.top, w: across.width, h: own.height };
}

/** Marks an element that tooltips of other elements go round rather than cover, such as a card's toolbar. */
export function keepClearOfTooltips(element: HTMLElement): HTMLElement {
  element.setAttribute("data-tooltip-clear", "");
  return element;
}

function keptClear(anchor: Element): Rect[] {
  return [...document.querySelectorAll("[data-tooltip-clear]")]
    .filter((element) => !element.contains(anchor) && !element.closest("[hidden]"))
    .map((element) => {
      const { left, top, width, height } = element.getBoundingClientRect();
      return { x: left, y: top, w: width, h: height };
    })
    .filter(({ w, h }) => w > 0 && h > 0);
}

/** The one tooltip of a window: idle, waiting for its delay, or shown. */
class Tooltips {
  private readonly element = withAttributes(el("div", "tooltip"), { id: "tooltip", role: "tooltip" });
  private hovered: Element | undefined;
  private shownFor: Element | undefined;
  private timer: ReturnType<typeof setTimeout> | undefined;
  private hiddenAt = Number.NEGATIVE_INFINITY;

  listen(): void {
    document.addEventListener("pointerover", (event) => this.pointAt(anchorOf(event), event.pointerType), true);
    document.addEventListener("pointerout", (event) => !event.relatedTarget && this.leave(), true);
    document.addEventListener("pointerdown", () => this.hide(), true);
    document.addEventListener("focusout", () => this.hide(), true);
    document.addEventListener("focusin", (event) => this.focusOn(anchorOf(event)), true);
  }

  private pointAt(anchor: Element | undefined, pointerType: string): void {
    if (anchor === this.hovered) return;
    this.hide();
    this.hovered = anchor;
    if (!anchor || pointerType === "touch") return;
    if (performance.now() - this.hiddenAt < WARM_MS) this.show(anchor);
    else this.timer = setTimeout(() => this.show(anchor), SHOW_DELAY_MS);
  }

  private focusOn(anchor: Element | undefined): void {
    if (!anchor?.matches(":focus-visible")) return;
    this.hide();
    this.show(anchor);
  }

  private leave(): void {
    this.hide();
    this.hovered = undefined;
  }

  private show(anchor: Element): void {
    if (!anchor.isConnected) return;
    const { heading, lines } = contentOf(anchor);
    if (!heading && lines.length === 0) return;
    this.element.replaceChildren(...lines.map((line) => el("div", "tooltip-line", line)));
    if (heading) this.element.prepend(el("div", "tooltip-heading", heading));
    this.element.classList.toggle("has-heading", Boolean(heading));
    document.body.append(this.element);
    this.place(anchor);
    this.element.classList.add("is-shown");
    anchor.setAttribute("aria-describedby", this.element.id);
    this.shownFor = anchor;
    for (const type of HIDING_EVENTS) document.addEventListener(type, this.interrupt, { capture: true, passive: true });
  }

  private place(anchor: Element): void {
    const { side: preferred = "top", beside } = richTooltips.get(anchor) ?? {};
    const box = anchorBox(anchor, beside);
    const size = sizeOf(this.element);
    const room = { w: window.innerWidth, h: window.innerHeight };
    const sides = [preferred, oppositeSide(preferred)].filter((each) => fitsOnSide(box, size, room, each, GAP));
    const kept = keptClear(anchor);
    const covers = (each: Side) => {
      const at = placeOnSide(box, size, room, each, GAP);
      return kept.some((rect) => rectsOverlap(rect, { ...at, ...size }));
    };
    const side = sides.find((each) => !covers(each)) ?? sides[0] ?? preferred;
    moveTo(this.element, placeOnSide(box, size, room, side, GAP));
    this.element.dataset.side = side;
  }

  private readonly interrupt = (event: Event): void => {
    if (event.type !== "pointermove") this.hide();
    else if (!(event.target instanceof Node && this.shownFor?.contains(event.target))) this.leave();
  };

  private hide(): void {
    clearTimeout(this.timer);
    if (!this.shownFor) return;
    this.shownFor.removeAttribute("aria-describedby");
    this.shownFor = undefined;
    this.hiddenAt = performance.now();
    this.element.classList.remove("is-shown");
    for (const type of HIDING_EVENTS) document.removeEventListener(type, this.interrupt, true);
  }
}

/** Turns every `title` in the document, now and later, into the page's own tooltip. Run once per window. */
export function installTooltips(): void {
  convertTitlesIn(document.documentElement);
  new MutationObserver((records) => {
    for (const { type, target, addedNodes } of records) {
      if (type === "attributes" && target instanceof Element) convertTitle(target);
      for (const node of addedNodes) if (node instanceof Element) convertTitlesIn(node);
    }
  }).observe(document.documentElement, { subtree: true, childList: true, attributeFilter: ["title"] });
  new Tooltips().listen();
}
