import type { Palette } from "../../theme/paper";

/** Three corners to a picture, as shares of the page: x and y of one corner, then of its two neighbours. */
const NUMBERS_PER_PICTURE = 6;

/**
 * A drawn page in the colours of a dark theme: light text on dark paper, every hue kept. Pictures stay as they are,
 * but for the glare, because a photograph cannot be read as a negative.
 */
export function nightToned(page: HTMLCanvasElement, pictures: ArrayLike<number>, palette: Palette): HTMLCanvasElement {
  const { width, height } = page;
  const canvas = Object.assign(document.createElement("canvas"), { width, height });
  const context = canvas.getContext("2d");
  if (!context) return page;
  const blend = (mode: GlobalCompositeOperation, colour?: string) => {
    context.globalCompositeOperation = mode;
    context.fillStyle = colour ?? "";
    if (colour) context.fillRect(0, 0, width, height);
    else context.drawImage(page, 0, 0);
  };
  blend("source-over");
  blend("difference", "white");
  blend("color");
  blend("multiply", palette.ink);
  blend("screen", palette.pagePaper);
  if (pictures.length === 0) return canvas;

  context.scale(width, height);
  for (let at = 0; at < pictures.length; at += NUMBERS_PER_PICTURE) {
    const corners = Array.from({ length: NUMBERS_PER_PICTURE }, (_, index) => pictures[at + index]);
    const [x = 0, y = 0, ax = 0, ay = 0, bx = 0, by = 0] = corners;
    context.moveTo(x, y);
    context.lineTo(ax, ay);
    context.lineTo(ax + bx - x, ay + by - y);
    context.lineTo(bx, by);
  }
  context.resetTransform();
  context.clip();
  blend("source-over");
  blend("multiply", palette.ink);
  return canvas;
}
