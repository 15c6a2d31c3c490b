/**
 * Calls `dismiss` for every press outside the element, whether or not it shows. It listens in the capture phase, so a
 * handler that stops the press cannot leave the element open. Answers the function that stops listening.
 */
export function onOutsidePress(element: Element, dismiss: () => void): () => void {
  const pressed = (event: Event) => {
    if (!event.composedPath().includes(element)) dismiss();
  };
  document.addEventListener("pointerdown", pressed, true);
  return () => document.removeEventListener("pointerdown", pressed, true);
}
