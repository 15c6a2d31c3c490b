import type { Camera } from "../../../model/camera";
import type { Rect } from "../../../model/geometry";
import { fontEpoch } from "../../theme/fonts";
import { palette } from "../../theme/theme";
import type { RenderState } from "./render-state";

/** A shift this close to a whole device pixel moves every edge onto the same place within its pixel. */
const WHOLE_PIXEL_TOLERANCE = 1e-6;

/** The part of the canvas that a pan has brought into view, and how far the last picture moves, in device pixels. */
export interface PanStep {
  dx: number;
  dy: number;
  /** In CSS pixels, on whole device pixels. */
  strips: Rect[];
}

const idsKey = (ids: ReadonlySet<string>) => [...ids].join(" ");

/** Everything a frame's picture of the world depends on but the place of the camera, and but its zoom when told. */
export function pictureKey(state: RenderState, dpr: number, withZoom = true): readonly unknown[] {
  const { viewport } = state;
  return [
    state.scene,
    state.sceneRevision,
    withZoom && state.camera.zoom,
    viewport.widthPx,
    viewport.heightPx,
    dpr,
    palette,
    fontEpoch(),
    state.coversVersion,
    state.hoverId,
    state.hoverGroupId,
    state.draggingGroupId,
    state.renamingGroupId,
    state.groupOutlineStyle,
    state.dropTargetId,
    state.resizingId,
    state.ink,
    // Cards raised for their arrows show the arrows' stubs on the layer of lifted cards, not here.
    state.inkView.draft,
    state.inkView.targetCardId,
    state.inkView.editingLabelId,
    idsKey(state.nowIds),
    idsKey(state.outIds),
  ];
}

export const sameKey = (a: readonly unknown[], b: readonly unknown[]) =>
  a.length === b.length && a.every((part, index) => part === b[index]);

/** Moving things change the picture from frame to frame wherever they are. */
export function isStill(state: RenderState): boolean {
  return state.lift.size === 0 && state.doneMarks.size === 0 && state.resolvingIds.size === 0;
}

const whole = (value: number) => Math.abs(value - Math.round(value)) < WHOLE_PIXEL_TOLERANCE;

/**
 * Decides when a frame may move the last frame's picture and paint only what the pan uncovered: when nothing but the
 * place of the camera changed, by whole device pixels.
 */
export class PanCopy {
  private last: { key: readonly unknown[]; camera: Camera } | undefined;

  /** Nothing when the whole frame must be painted. Call `remember` after painting either way. */
  step(state: RenderState, dpr: number, size: { w: number; h: number }): PanStep | undefined {
    const { last } = this;
    if (!last || !isStill(state)) return undefined;
    const key = pictureKey(state, dpr);
    if (!sameKey(key, last.key)) return undefined;
    const dx = (last.camera.x - state.camera.x) * state.camera.zoom * dpr;
    const dy = (last.camera.y - state.camera.y) * state.camera.zoom * dpr;
    if (!whole(dx) || !whole(dy)) return undefined;
    const [x, y] = [Math.round(dx), Math.round(dy)];
    if (Math.abs(x) >= size.w || Math.abs(y) >= size.h) return undefined;
    const strips: Rect[] = [];
    if (x !== 0) strips.push({ x: x > 0 ? 0 : (size.w + x) / dpr, y: 0, w: Math.abs(x) / dpr, h: size.h / dpr });
    if (y !== 0) strips.push({ x: 0, y: y > 0 ? 0 : (size.h + y) / dpr, w: size.w / dpr, h: Math.abs(y) / dpr });
    return { dx: x, dy: y, strips };
  }

  remember(state: RenderState, dpr: number): void {
    this.last = isStill(state) ? { key: pictureKey(state, dpr), camera: state.camera } : undefined;
  }

  forget(): void {
    this.last = undefined;
  }
}
