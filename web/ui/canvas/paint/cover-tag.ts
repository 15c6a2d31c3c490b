import type { Card } from "../../../model/card";
import type { Rect } from "../../../model/geometry";
import { kindGlyph } from "../../../model/kinds";
import { shortTime } from "../../../model/time";
import { palette } from "../../theme/theme";
import { doneMarkOn } from "./card-marks";
import { coverTagLayout } from "./face-layout";
import { drawGlyph } from "./glyphs";
import { badgeWeight, RenderMetrics as M, opticalDrop } from "./render-metrics";
import { fillPath, type Surface, setTextStyle, traceRounded } from "./surface";

/** The hours in a pill at the bottom right of a cover picture, left of the done mark when there is one. */
export function drawCoverTag({ ctx, text }: Surface, card: Card, r: Rect): void {
  const layout = coverTagLayout(r.w, r.h);
  if (!layout) return;
  const { fontPx, heightPx, padPx, insetPx, glyphPx, gapPx } = layout;
  const mark = doneMarkOn(card, r);
  const right = r.x + r.w - insetPx - (mark ? mark.insetPx + mark.sizePx : 0);
  const middle = r.y + r.h - (mark ? mark.insetPx + mark.sizePx / 2 : insetPx + heightPx / 2);
  const room = right - r.x - insetPx;

  const hours = shortTime(card.hours);
  text.setFont(fontPx, badgeWeight);
  const plainWidth = 2 * padPx + text.width(hours);
  if (plainWidth > room) return;
  const withGlyph = glyphPx > 0 && plainWidth + glyphPx + gapPx <= room;
  const w = withGlyph ? plainWidth + glyphPx + gapPx : plainWidth;

  traceRounded(ctx, { x: right - w, y: middle - heightPx / 2, w, h: heightPx }, heightPx * M.coverTagRadiusOfHeight);
  fillPath(ctx, palette.cardFace);
  if (withGlyph) drawGlyph(ctx, kindGlyph(card), right - w + padPx + glyphPx / 2, middle, glyphPx);
  setTextStyle(ctx, palette.ink, "right", "middle");
  ctx.fillText(hours, right - padPx, middle + opticalDrop);
}
