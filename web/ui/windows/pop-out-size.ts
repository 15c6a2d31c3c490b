import type { Camera } from "../../model/camera";
import type { Rect, Size } from "../../model/geometry";

const USUAL_WIDTH_PX = 300;
const USUAL_MAX_HEIGHT_PX = 440;
const MIN_AREA_PX2 = 43_000;
const MIN_SIDE_PX = 110;
/** Room around the card for its shadow, which falls downwards. */
const MARGIN_PX = 16;
const BOTTOM_MARGIN_PX = 28;

/** The size of a card's window and the card's place in it, in logical pixels. */
export interface PopOutSize {
  windowWidthPx: number;
  windowHeightPx: number;
  card: Rect;
}

/** Only the card's proportions matter. */
export function popOutSize(rect: Size): PopOutSize {
  const tallness = rect.h / rect.w;
  const usual = Math.min(USUAL_WIDTH_PX, USUAL_MAX_HEIGHT_PX / tallness);
  const w = Math.round(Math.max(usual, Math.sqrt(MIN_AREA_PX2 / tallness), MIN_SIDE_PX, MIN_SIDE_PX / tallness));
  const h = w * tallness;
  return {
    windowWidthPx: w + 2 * MARGIN_PX,
    windowHeightPx: Math.ceil(MARGIN_PX + h + BOTTOM_MARGIN_PX),
    card: { x: MARGIN_PX, y: MARGIN_PX, w, h },
  };
}

/** The camera under which the card fills its place in the window. */
export function popOutCamera(rect: Rect, { card, windowWidthPx, windowHeightPx }: PopOutSize): Camera {
  const zoom = card.w / rect.w;
  return { x: rect.x - (card.x - windowWidthPx / 2) / zoom, y: rect.y - (card.y - windowHeightPx / 2) / zoom, zoom };
}
