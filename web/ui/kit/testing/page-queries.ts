/** For tests: the texts of the elements that match and are not hidden. */
export function texts(selector: string): string[] {
  return [...document.querySelectorAll(selector)]
    .filter((each) => !each.closest("[hidden]"))
    .map((each) => each.textContent);
}

/** For tests: the first element that matches and holds the text. */
export function find<E extends HTMLElement>(selector: string, text = ""): E {
  const found = [...document.querySelectorAll<E>(selector)].find((each) => each.textContent.includes(text));
  if (!found) throw new Error(`nothing matches ${selector} ${text}`);
  return found;
}

export function pressKey(target: Element, key: string): void {
  target.dispatchEvent(new KeyboardEvent("keydown", { key, bubbles: true, cancelable: true }));
}

export function typeInto(field: HTMLInputElement, text: string): void {
  field.value = text;
  field.dispatchEvent(new Event("input"));
}
