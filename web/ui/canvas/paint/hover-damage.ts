import { rectToScreen } from "../../../model/camera";
import { inflateRect, type Rect } from "../../../model/geometry";
import { hoverRingReachPx } from "./cards";
import { damageStrips } from "./damage-strips";
import { type GroupPlan, groupExtents } from "./groups";
import { isStill, pictureKey, sameKey } from "./pan-copy";
import type { RenderState } from "./render-state";

/** Past the hover ring, a pixel for its antialiased edge. */
const ringReachPx = hoverRingReachPx + 1;

/** The picture's key as if nothing were hovered. */
const hoverlessKey = (state: RenderState, dpr: number): readonly unknown[] => [
  ...pictureKey({ ...state, hoverId: null, hoverGroupId: null }, dpr),
  state.camera.x,
  state.camera.y,
];

/**
 * Decides when a frame may keep the last frame's picture and paint only where the pointer's hover changed it: the ring
 * of the card it leaves and of the one it reaches, and the groups it leaves and enters.
 */
export class HoverDamage {
  /** The last frame's state, with its key as it was then: the palette and the fonts are read when the key is made. */
  private last: { state: RenderState; key: readonly unknown[] } | undefined;

  /** The parts to paint, in CSS pixels on whole device pixels; nothing when the whole frame must be painted. */
  step(state: RenderState, dpr: number, plans: readonly GroupPlan[]): Rect[] | undefined {
    if (!this.last || !isStill(state) || state.levelsChanged) return undefined;
    const { state: last, key } = this.last;
    if (state.hoverId === last.hoverId && state.hoverGroupId === last.hoverGroupId) return undefined;
    if (!sameKey(hoverlessKey(state, dpr), key)) return undefined;

    const damage: Rect[] = [];
    for (const id of new Set([last.hoverId, state.hoverId])) {
      const card = id === null ? undefined : state.scene.cards.get(id);
      if (card) damage.push(inflateRect(rectToScreen(state.camera, state.viewport, card.rect), ringReachPx));
    }
    const groupIds = new Set([last.hoverGroupId, state.hoverGroupId]);
    for (const plan of plans) {
      if (groupIds.has(plan.group.id)) damage.push(...groupExtents(plan));
    }
    return damageStrips(damage, state.viewport, dpr);
  }

  /** After every frame of the world layer, whole or in parts. */
  remember(state: RenderState, dpr: number): void {
    this.last = isStill(state) ? { state, key: hoverlessKey(state, dpr) } : undefined;
  }

  forget(): void {
    this.last = undefined;
  }
}
