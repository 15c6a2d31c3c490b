import { rectToScreen } from "../../../model/camera";
import { inflateRect, type Rect } from "../../../model/geometry";
import { liftReach } from "./card-depth";
import { damageStrips } from "./damage-strips";
import type { RenderState } from "./render-state";

/** A lifted card's shadow, halo and edge stay this close to it. */
const liftedReachPx = liftReach + 4;

/**
 * Keeps the layer of lifted cards from being cleared whole in every frame: only where a card was drawn last time and
 * where one is drawn now. Stubs of arrows may stand anywhere, so a frame that may draw them clears it all.
 */
export class LiftDamage {
  /** Where the last frame drew; nothing when that is not known. */
  private drawn: Rect[] | undefined;

  /** The parts to clear and paint; nothing for the whole layer. */
  step(state: RenderState, mayHaveStubs: boolean, dpr: number): Rect[] | undefined {
    const now = state.visible.map((card) =>
      inflateRect(rectToScreen(state.camera, state.viewport, card.rect), liftedReachPx),
    );
    const last = this.drawn;
    this.drawn = mayHaveStubs ? undefined : now;
    if (!last || mayHaveStubs) return undefined;
    return damageStrips([...last, ...now], state.viewport, dpr);
  }

  forget(): void {
    this.drawn = undefined;
  }
}
