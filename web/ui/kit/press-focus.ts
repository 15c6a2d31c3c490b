/**
 * Has the check boxes and sliders inside `root` give up the focus once the pointer lets go of them. The keyboard
 * leaves a focused input alone, so otherwise undo would not work right after a click on one.
 */
export function blurAfterPress(root: HTMLElement): void {
  const blur = () => root.querySelector<HTMLElement>("[type=checkbox]:focus, [type=range]:focus")?.blur();
  // A click on a label focuses its box only after the pointer's own events.
  root.addEventListener("pointerup", () => setTimeout(blur));
}
