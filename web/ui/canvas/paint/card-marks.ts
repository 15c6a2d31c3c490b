// The small things that sit on a painted card: clip tab, Focus star, pop-out mark, done mark and spinner.

import type { Card } from "../../../model/card";
import { type Rect, rectCentre } from "../../../model/geometry";
import { isCardDone } from "../../../model/progress";
import { palette } from "../../theme/theme";
import { type DoneMarkMotion, doneMarkPlacement, doneMarkShape, restingDoneMark, tickPolyline } from "./done-mark";
import { type DoneMarkPlace, doneMarkPlace } from "./face-layout";
import { withIcon } from "./glyphs";
import { badgeWeight, RenderMetrics as M } from "./render-metrics";
import { fillPath, fullTurn, type Surface, setTextStyle, strokePath, strokeRound, traceRounded } from "./surface";
import type { TextCache } from "./text-cache";

export interface ClipTab {
  rect: Rect;
  /** The number of attachments, when the tab has room for it. */
  label?: string;
}

const clipLineWidth = 2.2;
const starPx = { halo: 4, line: 1.2 };
const outPx = { halo: 5, line: 2 };
const spinnerTurnMs = 900;

/** `reserve` keeps room free at the card's right edge. */
export function clipTab(
  text: TextCache,
  r: Rect,
  count: number,
  reserve: number,
  labelAllowed: boolean,
): ClipTab | undefined {
  if (count === 0 || r.h < M.clipHeight + 2 * M.clipInset) return undefined;
  const room = r.w - 2 * M.clipInset - reserve;
  const rectOf = (w: number) => ({
    x: r.x + r.w - M.clipInset - reserve - w,
    y: r.y + M.clipInset,
    w,
    h: M.clipHeight,
  });
  const iconWidth = 2 * M.clipPaddingX + M.clipIcon;
  const label = String(count);
  text.setFont(M.clipFont, badgeWeight);
  const labelledWidth = iconWidth + M.clipGap + text.width(label);
  if (labelAllowed && labelledWidth <= room) return { rect: rectOf(labelledWidth), label };
  return iconWidth <= room ? { rect: rectOf(iconWidth) } : undefined;
}

export function drawClipTab({ ctx, text }: Surface, { rect, label }: ClipTab): void {
  traceRounded(ctx, { ...rect, y: rect.y + M.clipEdge }, M.clipRadius);
  fillPath(ctx, palette.clipEdge);
  traceRounded(ctx, rect, M.clipRadius, -0.5);
  fillPath(ctx, palette.clipFace);
  strokePath(ctx, palette.clipLine, 1);
  const middle = rect.y + rect.h / 2;
  withIcon(ctx, "paperclip", rect.x + M.clipPaddingX + M.clipIcon / 2, middle, M.clipIcon, (path) =>
    strokeRound(ctx, palette.clipInk, clipLineWidth, path),
  );
  if (!label) return;
  text.setFont(M.clipFont, badgeWeight);
  setTextStyle(ctx, palette.clipInk, "right", "middle");
  ctx.fillText(label, rect.x + rect.w - M.clipPaddingX, middle);
}

export function drawNowMark(ctx: CanvasRenderingContext2D, r: Rect): void {
  withIcon(ctx, "star", r.x + M.nowMarkInset, r.y + M.nowMarkInset, M.nowMarkSize, (path, pixel) => {
    strokeRound(ctx, palette.surface, starPx.halo * pixel, path);
    ctx.fillStyle = palette.attention;
    ctx.fill(path);
    strokeRound(ctx, palette.attentionInk, starPx.line * pixel, path);
  });
}

export function drawOutMark(ctx: CanvasRenderingContext2D, r: Rect): void {
  withIcon(ctx, "popOut", r.x + r.w - M.nowMarkInset, r.y + M.nowMarkInset, M.nowMarkSize, (path, pixel) => {
    strokeRound(ctx, palette.surface, outPx.halo * pixel, path);
    strokeRound(ctx, palette.ink, outPx.line * pixel, path);
  });
}

/** Where this card's done mark rests; nothing unless the card is done and has room for one. */
export function doneMarkOn(card: Card, r: Rect): DoneMarkPlace | undefined {
  return isCardDone(card) ? doneMarkPlace(r.w, r.h) : undefined;
}

export function drawDoneMark(
  ctx: CanvasRenderingContext2D,
  card: Card,
  r: Rect,
  motion: DoneMarkMotion = restingDoneMark,
): void {
  const place = doneMarkOn(card, r);
  if (!place) return;
  const { x, y, sizePx } = doneMarkPlacement(place, r.w, r.h, motion);
  const { size, radius } = doneMarkShape;
  const scale = sizePx / size;
  ctx.save();
  ctx.globalAlpha = motion.shown;
  ctx.transform(scale, 0, 0, scale, r.x + x - sizePx / 2, r.y + y - sizePx / 2);
  ctx.beginPath();
  ctx.arc(size / 2, size / 2, radius, 0, fullTurn);
  fillPath(ctx, palette.cardFace);
  strokePath(ctx, palette.progressStrong, Math.max(M.doneMarkRing, M.doneMarkMinRingPx / scale));
  ctx.beginPath();
  for (const point of tickPolyline(motion.tick)) ctx.lineTo(point.x, point.y);
  strokeRound(ctx, palette.keyPrimaryInk, Math.max(M.doneMarkTick, M.doneMarkMinTickPx / scale));
  ctx.restore();
}

export function drawSpinner(ctx: CanvasRenderingContext2D, r: Rect, nowMs: number): void {
  const radius = Math.min(M.spinnerOfSide * Math.min(r.w, r.h), M.spinnerMaxRadius);
  if (radius < M.spinnerMinRadius) return;
  const { x, y } = rectCentre(r);
  const start = ((nowMs / spinnerTurnMs) % 1) * fullTurn;
  const arc = (turns: number, colour: string) => {
    ctx.beginPath();
    ctx.arc(x, y, radius, start, start + turns * fullTurn);
    strokeRound(ctx, colour, Math.max(M.spinnerMinWidth, M.spinnerWidthOfRadius * radius));
  };
  arc(1, palette.line);
  arc(M.spinnerArcOfTurn, palette.inkSoft);
}
