const MEASURING_FONT_PX = 100;
const SMALLEST_FONT_PX = 12;
const SHARE_OF_WIDTH = 0.8;
const SHARE_OF_HEIGHT = 0.7;

/** Each label's text, and its width and height per pixel of font size. */
const measured = new WeakMap<HTMLElement, { text: string; w: number; h: number }>();

/** Sets a label's text in the largest font that sits well inside a rectangle. Only a new text is measured. */
export function fitLabelText(label: HTMLElement, text: string, widthPx: number, heightPx: number): void {
  let unit = measured.get(label);
  if (unit?.text !== text) {
    label.textContent = text;
    label.style.fontSize = `${MEASURING_FONT_PX}px`;
    unit = { text, w: label.offsetWidth / MEASURING_FONT_PX, h: label.offsetHeight / MEASURING_FONT_PX };
    measured.set(label, unit);
  }
  if (unit.w <= 0 || unit.h <= 0) return;
  const fitting = Math.min((widthPx * SHARE_OF_WIDTH) / unit.w, (heightPx * SHARE_OF_HEIGHT) / unit.h);
  label.style.fontSize = `${Math.max(SMALLEST_FONT_PX, fitting)}px`;
}
