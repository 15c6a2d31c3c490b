import { type IconName, iconPathText } from "../../kit/icons";
import { palette } from "../../theme/theme";
import { strokeRound } from "./surface";

const iconBox = 24;
const glyphLineWidth = 2;

const paths = new Map<IconName, Path2D>();

function pathOf(name: IconName): Path2D {
  let path = paths.get(name);
  if (!path) {
    path = new Path2D(iconPathText(name));
    paths.set(name, path);
  }
  return path;
}

/** Lets `draw` work in the icon's own units, its box centred on the point; `pixel` is one screen pixel in them. */
export function withIcon(
  ctx: CanvasRenderingContext2D,
  name: IconName,
  centreX: number,
  centreY: number,
  sizePx: number,
  draw: (path: Path2D, pixel: number) => void,
): void {
  const scale = sizePx / iconBox;
  ctx.save();
  ctx.transform(scale, 0, 0, scale, centreX - sizePx / 2, centreY - sizePx / 2);
  draw(pathOf(name), 1 / scale);
  ctx.restore();
}

/** A card kind's glyph; its line is never thinner than one screen pixel. */
export function drawGlyph(
  ctx: CanvasRenderingContext2D,
  name: IconName,
  centreX: number,
  centreY: number,
  sizePx: number,
): void {
  withIcon(ctx, name, centreX, centreY, sizePx, (path, pixel) =>
    strokeRound(ctx, palette.inkMuted, Math.max(glyphLineWidth, pixel), path),
  );
}
