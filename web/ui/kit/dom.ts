/** Texts become text nodes; anything absent or false is left out, so that a child can be conditional in place. */
export type Child = Node | string | false | null | undefined;

export function el<Tag extends keyof HTMLElementTagNameMap>(
  tag: Tag,
  className = "",
  ...children: Child[]
): HTMLElementTagNameMap[Tag] {
  const element = document.createElement(tag);
  if (className) element.className = className;
  for (const child of children) if (child) element.append(child);
  return element;
}

/** Writes only a text that differs, which keeps per-frame updates from causing layout. */
export function setText(element: Element, text: string): void {
  if (element.textContent !== text) element.textContent = text;
}

export function setHidden(element: HTMLElement, hidden: boolean): void {
  if (element.hidden !== hidden) element.hidden = hidden;
}

/** Sets attributes and hands the element back, so that it can stay in place in a tree under construction. */
export function withAttributes<E extends Element>(element: E, attributes: Record<string, string>): E {
  for (const [name, value] of Object.entries(attributes)) element.setAttribute(name, value);
  return element;
}

/** A press on the element leaves the focus, and so the caret of any editor, where it is. */
export function keepFocusOnPress<E extends HTMLElement>(element: E): E {
  element.addEventListener("pointerdown", (event) => event.preventDefault());
  return element;
}

/** Takes an event: neither the engine nor a handler further out acts on it. */
export function consume(event: Event): void {
  event.preventDefault();
  event.stopPropagation();
}

/** Whether the event is aimed at something that is typed into, and that therefore keeps its keys. */
export function isTypingTarget({ target }: Event): boolean {
  return (
    target instanceof HTMLInputElement ||
    target instanceof HTMLTextAreaElement ||
    (target instanceof HTMLElement && target.isContentEditable)
  );
}
