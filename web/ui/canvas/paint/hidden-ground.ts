import { rectToScreen } from "../../../model/camera";
import type { Rect } from "../../../model/geometry";
import { cardCornerRadius } from "./face-layout";
import type { RenderState } from "./render-state";
import { bodyInside } from "./uncovered";

/** A body that hides less of the canvas than this is not worth a clip. */
const leastShareHidden = 1 / 8;

/**
 * Every card above `far` has an opaque body, painted over the ground, the groups and the ink under the cards. When one
 * hides enough of the canvas (`width` × `height` device pixels), those need not be painted under it: the inside of the
 * largest such body, in device pixels.
 */
export function largestBodyInside(state: RenderState, dpr: number, width: number, height: number): Rect | undefined {
  let largest: Rect | undefined;
  let largestArea = width * height * leastShareHidden;
  for (const card of state.visible) {
    const level = state.detailLevels.get(card.id);
    if (level === undefined || level === "far") continue;
    const r = rectToScreen(state.camera, state.viewport, card.rect);
    const inside = bodyInside(r, cardCornerRadius(r.w, r.h), dpr, width, height);
    if (inside && inside.w * inside.h > largestArea) {
      largest = inside;
      largestArea = inside.w * inside.h;
    }
  }
  return largest;
}
