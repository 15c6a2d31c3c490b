// The grip, title and summary that stand above a group's outline.

import { completeText, type GroupSummary, UNTITLED_GROUP } from "../../../model/card-texts";
import { clamp, inflateRect, type Rect, rectCentre, unionBounds } from "../../../model/geometry";
import type { Group } from "../../../model/scene";
import { palette } from "../../theme/theme";
import { withIcon } from "./glyphs";
import { RenderMetrics as M, opticalDrop, summarySeparator } from "./render-metrics";
import type { GroupHandle } from "./render-state";
import { fillPath, fullTurn, type Surface, setTextStyle, strokeRound, traceRounded } from "./surface";
import type { TextCache } from "./text-cache";

export interface Caption {
  handle: GroupHandle;
  lines: string[];
  untitled: boolean;
  gripX: number;
  pencil: Rect;
  /** Left out when it is wider than the title may be. */
  summary: GroupSummary | undefined;
  summaryY: number;
}

const titleWeight = 650;
const pencilLineWidth = 2;
const gripWidth = 2 * M.groupGripDotRadius + M.groupGripDotSpacing;

/**
 * `bounds` is the screen rectangle of the group's cards, `outlineTop` the screen y of its outline's top, `room` how far
 * the caption may reach to the right of the cards' left edge before it would run into another caption.
 */
export function layoutCaption(
  text: TextCache,
  group: Group,
  wanted: GroupSummary,
  bounds: Rect,
  outlineTop: number,
  room = Number.POSITIVE_INFINITY,
): Caption | undefined {
  const wrapWidth = Math.min(Math.max(bounds.w, M.groupTitleMinWrap), room - M.groupPencilGap - M.groupPencil);
  if (wrapWidth < M.groupTitleMinRoom) return undefined;
  const summaryWidth = measureMeta(text, wanted);
  const summary = summaryWidth <= wrapWidth ? wanted : undefined;

  const titleFontPx = clamp(bounds.w * M.groupTitleFontOfWidth, M.groupTitleMinFont, M.groupTitleMaxFont);
  const lineHeight = titleFontPx * M.groupTitleLineHeight;
  const title = group.title.trim();
  text.setFont(titleFontPx, titleWeight);
  const lines = text.wrap(title || UNTITLED_GROUP, wrapWidth, M.groupTitleLines).filter((line) => line);
  if (lines.length === 0) return undefined;
  const widths = lines.map((line) => text.width(line));

  const titleHeight = lines.length * lineHeight;
  const height = titleHeight + (summary ? M.groupMetaGap + M.groupMetaLineHeight : 0);
  const y = outlineTop - M.groupCaptionGap - height;
  const gripX = bounds.x - M.groupGripGap - gripWidth;
  const box = { x: gripX, y, w: bounds.x - gripX + Math.max(...widths, summary ? summaryWidth : 0), h: height };
  const pencil = {
    x: bounds.x + (widths.at(-1) ?? 0) + M.groupPencilGap,
    y: y + titleHeight - (lineHeight + M.groupPencil) / 2,
    w: M.groupPencil,
    h: M.groupPencil,
  };
  const handle = {
    id: group.id,
    rect: inflateRect(unionBounds([box, pencil]) ?? box, M.groupCaptionHitInset),
    title: { x: bounds.x, y, w: widths[0] ?? 0, h: lineHeight },
    titleFontPx,
    pencil: inflateRect(pencil, M.groupPencilHitInset),
  };
  return { handle, lines, untitled: !title, gripX, pencil, summary, summaryY: y + titleHeight + M.groupMetaGap };
}

function measureMeta(text: TextCache, { lead, percent }: GroupSummary): number {
  text.setFont(M.groupMetaFont);
  if (percent === undefined) return text.width(lead);
  return text.width(lead + summarySeparator) + M.groupMeterWidth + M.groupMeterGap + text.width(completeText(percent));
}

/** While the group is being renamed, the title editor stands where the title would. */
export function drawCaption(surface: Surface, caption: Caption, hovered: boolean, renaming: boolean): void {
  const { ctx, text } = surface;
  const { title, titleFontPx } = caption.handle;
  drawGrip(ctx, caption.gripX, title.y + title.h / 2, hovered ? palette.inkSoft : palette.inkMuted);
  if (!renaming) {
    text.setFont(titleFontPx, titleWeight);
    setTextStyle(ctx, caption.untitled ? palette.inkMuted : palette.ink, "left", "middle");
    for (const [index, line] of caption.lines.entries()) {
      ctx.fillText(line, title.x, title.y + (index + 0.5) * title.h + opticalDrop);
    }
    if (hovered) drawPencil(ctx, caption.pencil);
  }
  if (caption.summary) drawSummary(surface, caption.summary, title.x, caption.summaryY + M.groupMetaLineHeight / 2);
}

function drawGrip(ctx: CanvasRenderingContext2D, left: number, middle: number, colour: string): void {
  const radius = M.groupGripDotRadius;
  ctx.beginPath();
  for (const column of [0, 1]) {
    for (const row of [-1, 0, 1]) {
      const x = left + radius + column * M.groupGripDotSpacing;
      const y = middle + row * M.groupGripDotSpacing;
      ctx.moveTo(x + radius, y);
      ctx.arc(x, y, radius, 0, fullTurn);
    }
  }
  fillPath(ctx, colour);
}

function drawPencil(ctx: CanvasRenderingContext2D, box: Rect): void {
  const { x, y } = rectCentre(box);
  withIcon(ctx, "edit", x, y, box.w, (path) => strokeRound(ctx, palette.inkSoft, pencilLineWidth, path));
}

function drawSummary({ ctx, text }: Surface, { lead, percent }: GroupSummary, x: number, middle: number): void {
  const textY = middle + opticalDrop;
  const start = percent === undefined ? lead : lead + summarySeparator;
  text.setFont(M.groupMetaFont);
  setTextStyle(ctx, palette.inkMuted, "left", "middle");
  ctx.fillText(start, x, textY);
  if (percent === undefined) return;
  const meterX = x + text.width(start);
  ctx.fillText(completeText(percent), meterX + M.groupMeterWidth + M.groupMeterGap, textY);
  drawMeter(ctx, meterX, middle, percent / 100);
}

function drawMeter(ctx: CanvasRenderingContext2D, x: number, middle: number, fraction: number): void {
  const h = M.groupMeterHeight;
  const pill = (w: number, colour: string) => {
    traceRounded(ctx, { x, y: middle - h / 2, w, h }, h / 2);
    fillPath(ctx, colour);
  };
  pill(M.groupMeterWidth, palette.railTrack);
  pill(Math.max(h, M.groupMeterWidth * fraction), palette.progressStrong);
}
