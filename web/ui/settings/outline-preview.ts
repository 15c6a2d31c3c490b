import { rectToScreen } from "../../model/camera";
import { type Rect, rectCentre } from "../../model/geometry";
import { type OutlineStyle, outlineOfGroup } from "../../model/group-outline";
import { paintGroupOutline, traceOutline } from "../canvas/paint/groups";
import { fillPath, strokePath, traceRounded } from "../canvas/paint/surface";
import { el } from "../kit/dom";
import { palette } from "../theme/theme";

const VIEWPORT = { widthPx: 148, heightPx: 108 };
const INSET_PX = 8;
const CARD_CORNER_PX = 3;

const SAMPLE_CARDS: Rect[] = [
  { x: 0, y: 0, w: 1.5, h: 1.1 },
  { x: 1.8, y: 0, w: 1.3, h: 1.1 },
  { x: 1.8, y: 1.4, w: 1.3, h: 1.5 },
  { x: 3.4, y: 1.4, w: 1, h: 0.8 },
];

/** A small group drawn as the canvas would draw it in this style, in the palette in force. */
export function outlinePreview(style: OutlineStyle): HTMLCanvasElement {
  const { widthPx, heightPx } = VIEWPORT;
  const ratio = window.devicePixelRatio || 1;
  const canvas = el("canvas", "settings-outline-preview");
  canvas.width = Math.round(widthPx * ratio);
  canvas.height = Math.round(heightPx * ratio);
  canvas.style.width = `${widthPx}px`;
  canvas.style.height = `${heightPx}px`;
  const ctx = canvas.getContext("2d");
  const outline = outlineOfGroup(SAMPLE_CARDS, style);
  if (!ctx || !outline) return canvas;

  const { bounds } = outline;
  const zoom = Math.min((widthPx - 2 * INSET_PX) / bounds.w, (heightPx - 2 * INSET_PX) / bounds.h);
  const camera = { ...rectCentre(bounds), zoom };
  ctx.scale(ratio, ratio);
  traceOutline(ctx, outline, camera, VIEWPORT);
  paintGroupOutline(ctx, "rest");
  for (const card of SAMPLE_CARDS) {
    traceRounded(ctx, rectToScreen(camera, VIEWPORT, card), CARD_CORNER_PX);
    fillPath(ctx, palette.cardFace);
    strokePath(ctx, palette.cardEdge, 1);
  }
  return canvas;
}
