// What a card can carry at a size on screen. Every `w` and `h` here is in CSS pixels.

import type { Card } from "../../../model/card";
import { clamp } from "../../../model/geometry";
import { type KindGlyph, kindGlyph } from "../../../model/kinds";
import { cardRatios, RenderMetrics as M } from "./render-metrics";

const titleLineHeight = 1.25;

export interface CardTextMetrics {
  titleFontPx: number;
  lineHeightPx: number;
  badgeFontPx: number;
  padPx: number;
  markPx: number;
}

export interface ChipLayout {
  glyphPx: number;
  hoursFontPx: number;
  gapPx: number;
}

export interface CoverTagLayout {
  fontPx: number;
  heightPx: number;
  padPx: number;
  insetPx: number;
  /** 0 on a card too narrow for a glyph in its tag. */
  glyphPx: number;
  gapPx: number;
}

export interface DoneMarkPlace {
  sizePx: number;
  insetPx: number;
}

export type FaceKind = "title" | "chip" | "mark" | "plain";
export type MarkKind = { kind: "waveform"; slices: number[] } | { kind: "glyph"; glyph: KindGlyph };

export function cardCornerRadius(w: number, h: number): number {
  return clamp(Math.sqrt(w * h) * cardRatios.cardCornerOfSide, M.minCardCornerRadius, M.maxCardCornerRadius);
}

const textPad = (w: number) => clamp(w * M.cardTextPadOfWidth, M.cardTextPadMin, M.cardTextPadMax);
const markSize = (w: number, h: number) => Math.min(M.markMaxSize, w * M.markOfWidth, h * M.markOfHeight);

export function cardTextMetrics(w: number, h: number): CardTextMetrics {
  const titleFontPx = clamp(w * cardRatios.titleFontOfWidth, M.cardTitleMinFont, M.cardTitleMaxFont);
  return {
    titleFontPx,
    lineHeightPx: titleFontPx * titleLineHeight,
    badgeFontPx: clamp(titleFontPx * M.cardBadgeOfTitle, M.cardBadgeMinFont, M.cardBadgeMaxFont),
    padPx: textPad(w),
    markPx: markSize(w, h),
  };
}

export function faceKind(w: number, h: number): FaceKind {
  if (w >= M.titleFaceMinWidth) {
    const { padPx, lineHeightPx } = cardTextMetrics(w, h);
    if (h >= 2 * padPx + lineHeightPx) return "title";
  }
  if (chipLayout(w, h)) return "chip";
  return markSize(w, h) >= M.markMinSize ? "mark" : "plain";
}

/** A kind glyph over the hours, centred. */
export function chipLayout(w: number, h: number): ChipLayout | undefined {
  const glyphPx = Math.min(M.chipGlyphMaxSize, w * M.chipGlyphOfWidth, h * M.chipGlyphOfHeight);
  if (glyphPx < M.chipGlyphMinSize || w < M.chipMinWidth) return undefined;
  const hoursFontPx = clamp(h * M.chipHoursOfHeight, M.cardBadgeMinFont, M.cardBadgeMaxFont);
  const gapPx = glyphPx * M.chipGapOfGlyph;
  return h < glyphPx + gapPx + hoursFontPx + 2 * M.chipEdge ? undefined : { glyphPx, hoursFontPx, gapPx };
}

/** The small tag with the hours that sits on a cover picture. */
export function coverTagLayout(w: number, h: number): CoverTagLayout | undefined {
  if (w < M.chipMinWidth) return undefined;
  const { badgeFontPx: fontPx, padPx: cardPadPx } = cardTextMetrics(w, h);
  const heightPx = fontPx * M.coverTagHeightOfFont;
  if (h < heightPx * M.coverTagMinCardOfHeight) return undefined;
  return {
    fontPx,
    heightPx,
    padPx: fontPx * M.coverTagPadOfFont,
    insetPx: clamp(Math.min(w, h) * M.coverTagInsetOfSide, M.coverTagMinInset, cardPadPx),
    glyphPx: w >= M.titleFaceMinWidth ? fontPx * M.coverTagGlyphOfFont : 0,
    gapPx: fontPx * M.coverTagGapOfFont,
  };
}

/** Where the done mark rests: in the bottom-right corner, `insetPx` from both edges. */
export function doneMarkPlace(w: number, h: number): DoneMarkPlace | undefined {
  const sizePx = clamp(Math.sqrt(w * h) * M.doneMarkOfSide, M.doneMarkMinSize, M.doneMarkMaxSize);
  return Math.min(w, h) < M.doneMarkMinCardOfSize * sizePx ? undefined : { sizePx, insetPx: textPad(w) };
}

export function waveformOf(card: Card): number[] | undefined {
  return card.type === "audio" && card.waveform?.length ? card.waveform : undefined;
}

export function markKind(card: Card, w: number): MarkKind {
  const slices = w >= M.waveformMarkMinWidth ? waveformOf(card) : undefined;
  return slices ? { kind: "waveform", slices } : { kind: "glyph", glyph: kindGlyph(card) };
}

export function barCount(w: number, range: { min: number; max: number }): number {
  return clamp(Math.round(w / M.waveformBarPitch), range.min, range.max);
}
