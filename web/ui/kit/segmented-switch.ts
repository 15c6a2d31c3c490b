import { el, keepFocusOnPress, withAttributes } from "./dom";
import { type IconName, makeIcon } from "./icons";
import { makeButton, setKeyActive } from "./keys";

export interface SwitchChoice<Value> {
  value: Value;
  label?: string;
  icon?: IconName;
  title?: string;
}

export interface SwitchOptions<Value> {
  /** The accessible label, and the name by which the switch is recognised after its container was rebuilt. */
  name: string;
  size: "bar" | "dock" | "panel" | "card";
  choices: readonly SwitchChoice<Value>[];
  value: Value | undefined;
  onChoose(value: Value): void;
}

/** A tray of choices with a cap that slides to the active one. It never moves itself: its owner calls `set`. */
export class SegmentedSwitch<Value> {
  readonly element: HTMLDivElement;
  private readonly values: Value[];
  private readonly buttons: HTMLButtonElement[];
  private shownIndex: number | undefined;

  constructor({ name, size, choices, value, onChoose }: SwitchOptions<Value>) {
    this.values = choices.map((choice) => choice.value);
    this.buttons = choices.map((choice) => choiceButton(choice, () => onChoose(choice.value)));
    const cap = withAttributes(el("span", "switch-cap"), { "aria-hidden": "true" });
    this.element = withAttributes(el("div", `switch is-${size}`, cap, ...this.buttons), {
      role: "group",
      "aria-label": name,
    });
    this.element.style.setProperty("--switch-count", String(choices.length));
    cap.addEventListener("animationend", () => this.element.classList.remove("is-arriving"));
    this.set(value);
  }

  /** A value that no choice has hides the cap. */
  set(value: Value | undefined): void {
    const index = value === undefined ? -1 : this.values.indexOf(value);
    if (index === this.shownIndex) return;
    this.shownIndex = index;
    for (const [at, button] of this.buttons.entries()) setKeyActive(button, at === index);
    if (index >= 0) this.element.style.setProperty("--switch-index", String(index));
    this.element.classList.toggle("is-unset", index < 0);
  }
}

function choiceButton({ label, icon, title }: SwitchChoice<unknown>, choose: () => void): HTMLButtonElement {
  const button = makeButton(
    "switch-choice",
    choose,
    icon && makeIcon(icon),
    label && withAttributes(el("span", "switch-label", label), { "data-label": label }),
  );
  if (title) button.title = title;
  if (title && !label) button.setAttribute("aria-label", title);
  return keepFocusOnPress(button);
}

function switchesIn(container: Element): { element: HTMLElement; name: string | null; index: number }[] {
  return [...container.querySelectorAll<HTMLElement>(".switch")].map((element) => ({
    element,
    name: element.getAttribute("aria-label"),
    index: [...element.querySelectorAll(".switch-choice")].findIndex((choice) => choice.matches(".is-active")),
  }));
}

/** Replaces a container's content so that the cap of every rebuilt switch slides in from where it stood before. */
export function replaceKeepingSwitches(container: Element, nodes: Node[]): void {
  const before = new Map(switchesIn(container).map(({ name, index }) => [name, index]));
  container.replaceChildren(...nodes);
  for (const { element, name, index } of switchesIn(container)) {
    const from = before.get(name) ?? -1;
    if (from < 0 || index < 0 || from === index) continue;
    element.style.setProperty("--switch-from", String(from));
    element.classList.add("is-arriving");
  }
}
