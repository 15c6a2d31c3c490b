import { type Child, el, keepFocusOnPress } from "./dom";
import { type IconName, makeIcon } from "./icons";

export type ClickHandler = (event: MouseEvent) => void;

export function makeButton(className: string, onClick: ClickHandler, ...children: Child[]): HTMLButtonElement {
  const button = el("button", className, ...children);
  button.type = "button";
  button.addEventListener("click", onClick);
  return button;
}

/** Gives a control one text as both its tooltip and its accessible name. */
export function nameControl<E extends HTMLElement>(control: E, name: string): E {
  control.title = name;
  control.setAttribute("aria-label", name);
  return control;
}

/** `className` chooses another look than the small close button's, such as "flat". */
export function makeIconButton(
  label: string,
  icon: IconName,
  onClick: ClickHandler,
  className = "close-button",
): HTMLButtonElement {
  return keepFocusOnPress(nameControl(makeButton(className, onClick, makeIcon(icon)), label));
}

export function makeCloseButton(label: string, onClick: ClickHandler): HTMLButtonElement {
  return makeIconButton(label, "close", onClick);
}

export interface KeyOptions {
  kind?: "primary";
  size?: "card";
  title?: string;
  icon?: IconName;
  label?: string;
  badge?: string;
  active?: boolean;
  onClick: ClickHandler;
}

/** A raised button: a cap on a base, which sinks while it is pressed or active. */
export function makeKey({ kind, size, title, icon, label, badge, active, onClick }: KeyOptions): HTMLButtonElement {
  const key = makeButton(
    "key",
    onClick,
    icon && makeIcon(icon),
    label && el("span", "", label),
    badge !== undefined && el("span", "key-badge", badge),
  );
  key.classList.toggle("is-primary", kind === "primary");
  key.classList.toggle("is-small", size === "card");
  key.classList.toggle("is-icon", !label);
  if (title) nameControl(key, title);
  if (active !== undefined) setKeyActive(key, active);
  return keepFocusOnPress(key);
}

export function setKeyActive(key: HTMLElement, on: boolean): void {
  key.classList.toggle("is-active", on);
  key.setAttribute("aria-pressed", String(on));
}
