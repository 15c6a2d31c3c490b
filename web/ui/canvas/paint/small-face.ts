// The face of a card that is too small for a DOM face: a title, a chip or a mark.

import type { Card } from "../../../model/card";
import { type Rect, rectCentre } from "../../../model/geometry";
import { kindGlyph } from "../../../model/kinds";
import { doneUnitCount, progressOf } from "../../../model/progress";
import { shortTime } from "../../../model/time";
import { peakBuckets } from "../../../model/waveform";
import { palette } from "../../theme/theme";
import { doneMarkOn } from "./card-marks";
import {
  barCount,
  type CardTextMetrics,
  cardTextMetrics,
  chipLayout,
  faceKind,
  markKind,
  waveformOf,
} from "./face-layout";
import { drawGlyph } from "./glyphs";
import { badgeWeight, RenderMetrics as M, opticalDrop, summarySeparator } from "./render-metrics";
import { fillPath, type Surface, setTextStyle, traceRounded } from "./surface";

const titleFace = { hoursBandOfFont: 1.2, lowestEndOfHeight: 0.6, linesOverWaveform: 2, minWaveformHeight: 10 };
const waveformLook = { barOfPitch: 0.65, minHalfHeight: 1, maxHeightOfMark: 1.5 };

/** `tab` is the clip tab's rectangle, which a title keeps clear of. */
export function drawSmallFace(surface: Surface, card: Card, r: Rect, inFocus: boolean, tab?: Rect): void {
  const kind = faceKind(r.w, r.h);
  if (kind === "title") drawTitleFace(surface, card, r, inFocus, tab);
  else if (kind === "chip") drawChip(surface, card, r);
  else if (kind === "mark") drawMark(surface.ctx, card, r);
}

function drawTitleFace(surface: Surface, card: Card, r: Rect, inFocus: boolean, tab?: Rect): void {
  const { ctx, text } = surface;
  const metrics = cardTextMetrics(r.w, r.h);
  const { lineHeightPx, padPx } = metrics;
  const box = titleBox(r, metrics, inFocus, tab);
  if (box.w <= 0) return;
  const bottom = box.y + box.h;
  const band = titleFace.hoursBandOfFont * metrics.badgeFontPx + padPx / 2;
  const showsHours = box.h >= lineHeightPx + band;
  const contentEnd = showsHours ? bottom - band : bottom;
  const titleEnd = Math.min(contentEnd, r.y + titleFace.lowestEndOfHeight * r.h + padPx);
  const slices = waveformOf(card);
  const fitting = Math.max(1, Math.floor((titleEnd - box.y) / lineHeightPx));

  text.setFont(metrics.titleFontPx);
  setTextStyle(ctx, palette.ink, "left", "top");
  const lines = text.wrap(card.title, box.w, slices ? Math.min(fitting, titleFace.linesOverWaveform) : fitting);
  for (const [index, line] of lines.entries()) ctx.fillText(line, box.x, box.y + index * lineHeightPx);

  const waveTop = box.y + lines.length * lineHeightPx + padPx / 2;
  const waveHeight = contentEnd - padPx / 2 - waveTop;
  if (slices && waveHeight >= titleFace.minWaveformHeight) {
    const bars = peakBuckets(slices, barCount(r.w, M.waveformTitleBars));
    drawWaveform(ctx, bars, { x: r.x + padPx, y: waveTop, w: r.w - 2 * padPx, h: waveHeight }, progressOf(card));
  }
  if (showsHours) drawHoursLine(surface, card, r, metrics);
}

/** The card less its padding, clear of the Focus star, and below the clip tab or else beside it. */
function titleBox(r: Rect, { padPx, lineHeightPx }: CardTextMetrics, inFocus: boolean, tab?: Rect): Rect {
  const indent = inFocus ? Math.max(padPx, 2 * M.nowMarkInset) : padPx;
  const box = { x: r.x + indent, y: r.y + padPx, w: r.w - padPx - indent, h: r.h - 2 * padPx };
  if (!tab) return box;
  const below = tab.y + tab.h + M.clipEdge + M.clipGap;
  const room = box.y + box.h - below;
  return room >= lineHeightPx ? { ...box, y: below, h: room } : { ...box, w: tab.x - M.clipGap - box.x };
}

function drawHoursLine({ ctx, text }: Surface, card: Card, r: Rect, { badgeFontPx, padPx }: CardTextMetrics): void {
  const mark = doneMarkOn(card, r);
  const right = r.x + r.w - padPx - (mark ? mark.sizePx + padPx / 2 : 0);
  const bottom = r.y + r.h - padPx;
  const { units } = card;
  const count = units?.length ? `${doneUnitCount(units)}/${units.length}${summarySeparator}` : "";
  const label = count + shortTime(card.hours);
  text.setFont(badgeFontPx, badgeWeight);
  setTextStyle(ctx, palette.inkSoft, "right", "bottom");
  ctx.fillText(label, right, bottom);

  const glyphPx = badgeFontPx * M.cardBadgeGlyphOfFont;
  const left = r.x + padPx;
  if (left + glyphPx + padPx / 2 > right - text.width(label)) return;
  drawGlyph(ctx, kindGlyph(card), left + glyphPx / 2, bottom - glyphPx / 2, glyphPx);
}

function drawChip({ ctx, text }: Surface, card: Card, r: Rect): void {
  const layout = chipLayout(r.w, r.h);
  if (!layout) return;
  const { glyphPx, hoursFontPx, gapPx } = layout;
  const hours = shortTime(card.hours);
  text.setFont(hoursFontPx, badgeWeight);
  if (text.width(hours) > r.w - 2 * M.chipEdge) {
    drawMark(ctx, card, r);
    return;
  }
  const centre = rectCentre(r);
  const top = centre.y - (glyphPx + gapPx + hoursFontPx) / 2;
  drawGlyph(ctx, kindGlyph(card), centre.x, top + glyphPx / 2, glyphPx);
  setTextStyle(ctx, palette.inkSoft, "center", "middle");
  ctx.fillText(hours, centre.x, top + glyphPx + gapPx + hoursFontPx / 2 + opticalDrop);
}

function drawMark(ctx: CanvasRenderingContext2D, card: Card, r: Rect): void {
  const { markPx } = cardTextMetrics(r.w, r.h);
  const { x, y } = rectCentre(r);
  const mark = markKind(card, r.w);
  if (mark.kind === "glyph") {
    drawGlyph(ctx, mark.glyph, x, y, markPx * M.markGlyphOfSize);
    return;
  }
  const w = r.w * M.waveformMarkOfWidth;
  const h = Math.min(r.h * M.waveformMarkOfHeight, markPx * waveformLook.maxHeightOfMark);
  const bars = peakBuckets(mark.slices, barCount(r.w, M.waveformMarkBars));
  drawWaveform(ctx, bars, { x: x - w / 2, y: y - h / 2, w, h }, progressOf(card));
}

function drawWaveform(ctx: CanvasRenderingContext2D, values: readonly number[], r: Rect, progress: number): void {
  const pitch = r.w / values.length;
  const w = pitch * waveformLook.barOfPitch;
  for (const [index, value] of values.entries()) {
    const half = Math.max(waveformLook.minHalfHeight, ((value / 100) * r.h) / 2);
    const bar = { x: r.x + (index + 0.5) * pitch - w / 2, y: r.y + r.h / 2 - half, w, h: 2 * half };
    traceRounded(ctx, bar, Math.min(w / 2, half));
    fillPath(ctx, (index + 0.5) / values.length <= progress ? palette.progressLine : palette.line);
  }
}
