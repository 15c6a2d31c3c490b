// One card on a canvas layer: its body, and at the two smaller detail levels its face and marks as well.

import { attachmentCount } from "../../../model/attachments";
import { rectToScreen } from "../../../model/camera";
import type { Card } from "../../../model/card";
import { readablePath } from "../../../model/card-open";
import { hasDomFace } from "../../../model/detail-levels";
import type { Rect } from "../../../model/geometry";
import { progressOf } from "../../../model/progress";
import { palette } from "../../theme/theme";
import { drawLiftEdge, drawLiftRim, drawLiftShadow, drawPaperEdge } from "./card-depth";
import { clipTab, drawClipTab, drawDoneMark, drawNowMark, drawOutMark, drawSpinner } from "./card-marks";
import { type CoverImage, drawCover } from "./cover-image";
import { drawCoverTag } from "./cover-tag";
import { cardCornerRadius } from "./face-layout";
import { RenderMetrics as M } from "./render-metrics";
import type { RenderState } from "./render-state";
import { drawSmallFace } from "./small-face";
import { fillPath, type Surface, strokeDashed, strokePath, traceRounded } from "./surface";

const hoverRingOffset = 1.5;
/** How far a hover ring stands outside its card, its line included. */
export const hoverRingReachPx = hoverRingOffset + M.selectionWidth;
const manualDash = { minDash: 3, minGap: 2, gapOfRadius: 0.6 };

const isManual = (card: Card) => card.estimate.kind !== "derived";

export function drawCard(surface: Surface, state: RenderState, card: Card): void {
  const { ctx } = surface;
  const r = rectToScreen(state.camera, state.viewport, card.rect);
  const radius = cardCornerRadius(r.w, r.h);
  const level = state.detailLevels.get(card.id) ?? "far";
  const lift = state.lift.get(card.id) ?? 0;
  const cover = card.cover ? state.covers.get(card.id) : undefined;
  const showsFace = card.id !== state.resizingId;

  if (level === "far") {
    const farRadius = radius > M.minCardCornerRadius ? radius : 0;
    drawFarCard(ctx, card, r, farRadius, cover);
    if (showsFace && Math.min(r.w, r.h) >= M.markMinSize) drawFarFace(surface, state, card, r, cover);
    if (lift > 0) drawLiftEdge(ctx, r, farRadius, lift);
  } else {
    const domFace = hasDomFace(level);
    if (lift > 0) drawLiftShadow(surface, r, radius, lift, state.liftShared, state.lift.size);
    if (lift < 1) drawPaperEdge(surface, r, radius, 1 - lift, domFace);
    if (domFace) drawBody(ctx, card, r, radius, readablePath(card) ? undefined : cover, 0);
    else drawBody(ctx, card, r, radius, cover, progressOf(card));
    if (card.id === state.hoverId && lift < 1) drawHoverRing(ctx, r, radius, 1 - lift);
    if (lift > 0) {
      drawLiftRim(ctx, r, radius, lift);
      drawLiftEdge(ctx, r, radius, lift);
    }
    if (card.id === state.dropTargetId) drawTargetOutline(ctx, r, palette.progressStrong);
    if (showsFace && !domFace) drawMidFace(surface, state, card, r, cover);
  }
  if (card.estimate.kind === "pending" && state.resolvingIds.has(card.id)) drawSpinner(ctx, r, state.nowMs);
}

/** The outline of the card that a drag or an arrow is about to land on. */
export function drawTargetOutline(ctx: CanvasRenderingContext2D, r: Rect, colour: string): void {
  traceRounded(ctx, r, cardCornerRadius(r.w, r.h), M.dropTargetWidth);
  strokePath(ctx, colour, M.dropTargetWidth);
}

/** Thousands of these may be in view: a square one (radius 0) takes neither a path nor a clip. */
function drawFarCard(ctx: CanvasRenderingContext2D, card: Card, r: Rect, radius: number, cover?: CoverImage): void {
  const manual = isManual(card);
  const fill = manual ? palette.manualFill : palette.surface;
  const progress = progressOf(card);
  if (radius > 0) {
    traceRounded(ctx, r, radius);
    if (!cover) fillPath(ctx, fill);
    drawClippedContent(ctx, r, cover, progress);
  } else {
    if (!cover) {
      ctx.fillStyle = fill;
      ctx.fillRect(r.x, r.y, r.w, r.h);
    }
    drawContent(ctx, r, cover, progress);
  }
  if (r.w < M.minFarWidthForBorder) return;
  const width = M.cardBorderWidth;
  ctx.strokeStyle = manual ? palette.manualLine : palette.line;
  ctx.lineWidth = width;
  if (radius > 0) {
    traceRounded(ctx, r, radius + width / 2, -width / 2);
    ctx.stroke();
  } else {
    ctx.strokeRect(r.x + width / 2, r.y + width / 2, r.w - width, r.h - width);
  }
}

function drawBody(
  ctx: CanvasRenderingContext2D,
  card: Card,
  r: Rect,
  radius: number,
  cover: CoverImage | undefined,
  progress: number,
): void {
  const manual = isManual(card);
  traceRounded(ctx, r, radius);
  fillPath(ctx, manual ? palette.manualFill : palette.cardFace);
  drawClippedContent(ctx, r, cover, progress);
  if (manual) {
    const dash = [Math.max(manualDash.minDash, radius), Math.max(manualDash.minGap, radius * manualDash.gapOfRadius)];
    strokeDashed(ctx, palette.manualLine, M.cardBorderWidth, dash);
  } else {
    strokePath(ctx, palette.line, M.cardBorderWidth);
  }
}

/** Clips to the current path, which it leaves as it is. */
function drawClippedContent(
  ctx: CanvasRenderingContext2D,
  r: Rect,
  cover: CoverImage | undefined,
  progress: number,
): void {
  if (!cover && progress <= 0) return;
  ctx.save();
  ctx.clip();
  drawContent(ctx, r, cover, progress);
  ctx.restore();
}

function drawContent(ctx: CanvasRenderingContext2D, r: Rect, cover: CoverImage | undefined, progress: number): void {
  if (cover) drawCover(ctx, cover, r);
  if (progress > 0) drawDone(ctx, r, progress, cover !== undefined);
}

/** Progress rises from the card's bottom like a liquid, with a line at its level. */
function drawDone(ctx: CanvasRenderingContext2D, r: Rect, progress: number, overCover: boolean): void {
  const done = progress >= 1;
  const height = r.h * Math.min(1, progress);
  const top = r.y + r.h - height;
  if (overCover) ctx.fillStyle = done ? palette.progressDoneOverCover : palette.progressOverCover;
  else ctx.fillStyle = done ? palette.progressDone : palette.progress;
  ctx.fillRect(r.x, top, r.w, height);
  if (done || r.h < M.doneEdgeMinCardHeight) return;
  ctx.fillStyle = palette.progressStrong;
  ctx.fillRect(r.x, top, r.w, Math.min(height, r.h < M.doneEdgeHairlineUnder ? 1 : M.doneEdgeWidth));
}

function drawHoverRing(ctx: CanvasRenderingContext2D, r: Rect, radius: number, opacity: number): void {
  ctx.globalAlpha = opacity;
  traceRounded(ctx, r, radius, hoverRingOffset);
  strokePath(ctx, palette.liftEdgeSoft, M.selectionWidth);
  ctx.globalAlpha = 1;
}

function drawFarFace(surface: Surface, state: RenderState, card: Card, r: Rect, cover?: CoverImage): void {
  if (cover) drawCoverTag(surface, card, r);
  else drawSmallFace(surface, card, r, false);
  drawDoneMark(surface.ctx, card, r, state.doneMarks.get(card.id));
}

function drawMidFace(surface: Surface, state: RenderState, card: Card, r: Rect, cover?: CoverImage): void {
  const { ctx } = surface;
  const inFocus = state.nowIds.has(card.id);
  const narrow = r.w < M.marksMinWidth;
  const out = state.outIds.has(card.id) && !(narrow && inFocus);
  const reserve = out ? M.nowMarkSize + M.clipGap : 0;
  const tab =
    narrow && (inFocus || out) ? undefined : clipTab(surface.text, r, attachmentCount(card), reserve, !narrow);
  if (cover) drawCoverTag(surface, card, r);
  else drawSmallFace(surface, card, r, inFocus, tab?.rect);
  if (tab) drawClipTab(surface, tab);
  if (inFocus) drawNowMark(ctx, r);
  if (out) drawOutMark(ctx, r);
  drawDoneMark(ctx, card, r, state.doneMarks.get(card.id));
}
