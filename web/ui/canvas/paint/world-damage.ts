import { rectToScreen } from "../../../model/camera";
import { inflateRect, type Rect, sameRect } from "../../../model/geometry";
import type { GroupOutline } from "../../../model/group-outline";
import type { Ink } from "../../../model/ink";
import { damageStrips } from "./damage-strips";
import { type GroupPlan, groupExtents } from "./groups";
import { isStill, pictureKey, sameKey } from "./pan-copy";
import type { RenderState } from "./render-state";

/** How far a drop target's outline reaches past its card. */
const targetReachPx = 6;

/** What one group's pixels depend on, and where they lie. */
interface GroupPaint {
  /** Rebuilt whenever the group's cards move, so the same object draws the same. */
  outline: GroupOutline;
  key: string;
  extents: Rect[];
}

interface Picture {
  key: readonly unknown[];
  revision: number;
  groups: Map<string, GroupPaint>;
  dropTarget: Rect[];
}

/** Lifted cards are painted on a layer of their own, so whatever they do leaves the world layer as it is. */
const withoutLift = (state: RenderState): RenderState => ({ ...state, lift: new Map() });

/** Everything the world's picture depends on but the scene and the drop target, which are compared part by part. */
function worldKey(state: RenderState, dpr: number): readonly unknown[] {
  const { camera, lift } = state;
  const rest = { ...withoutLift(state), scene: undefined, sceneRevision: 0, dropTargetId: null };
  return [...pictureKey(rest as unknown as RenderState, dpr), camera.x, camera.y, [...lift.keys()].join(" ")];
}

const arrowTouches = (ink: Ink, ids: ReadonlySet<string>) =>
  ink.arrows.some(({ from, to }) => [from, to].some((end) => end.kind === "card" && ids.has(end.cardId)));

function groupPaints(plans: readonly GroupPlan[]): Map<string, GroupPaint> {
  const paints = new Map<string, GroupPaint>();
  for (const plan of plans) {
    const { group, look, caption, outline } = plan;
    const extents = groupExtents(plan);
    const shown = caption && [caption.lines, caption.untitled, caption.summary, caption.handle.rect, caption.summaryY];
    paints.set(group.id, { outline, key: JSON.stringify([look, shown, extents]), extents });
  }
  return paints;
}

const samePaint = (a: GroupPaint | undefined, b: GroupPaint | undefined) =>
  a !== undefined && b !== undefined && a.outline === b.outline && a.key === b.key;

function dropTargetRects({ dropTargetId, scene, camera, viewport }: RenderState): Rect[] {
  const card = dropTargetId === null ? undefined : scene.cards.get(dropTargetId);
  return card ? [inflateRect(rectToScreen(camera, viewport, card.rect), targetReachPx)] : [];
}

const sameRects = (a: readonly Rect[], b: readonly Rect[]) =>
  a.length === b.length && a.every((rect, index) => sameRect(rect, b[index] as Rect));

/**
 * Decides when a frame may keep the last frame's picture of the world and paint only the parts that changed: while
 * lifted cards move over a world that stays, only the groups they join or leave and the card they would land on change.
 */
export class WorldDamage {
  private last: Picture | undefined;

  /** The parts to paint, in CSS pixels on whole device pixels; nothing when the whole frame must be painted. */
  step(state: RenderState, dpr: number, plans: readonly GroupPlan[]): Rect[] | undefined {
    const { last } = this;
    if (!last || state.lift.size === 0 || state.levelsChanged) return undefined;
    if (!sameKey(worldKey(state, dpr), last.key)) return undefined;
    const changed = state.cardsChangedSince(last.revision);
    if (!changed || changed.some((id) => !state.lift.has(id)) || arrowTouches(state.ink, new Set(changed)))
      return undefined;

    const damage: Rect[] = [];
    const paints = groupPaints(plans);
    for (const [id, paint] of paints) if (!samePaint(paint, last.groups.get(id))) damage.push(...paint.extents);
    for (const [id, paint] of last.groups) if (!samePaint(paint, paints.get(id))) damage.push(...paint.extents);
    const target = dropTargetRects(state);
    if (!sameRects(target, last.dropTarget)) damage.push(...target, ...last.dropTarget);
    return damageStrips(damage, state.viewport, dpr);
  }

  /** After every frame of the world layer, whole or in parts. Only a frame with lifted cards can be built on. */
  remember(state: RenderState, dpr: number, plans: readonly GroupPlan[]): void {
    const still = state.lift.size > 0 && isStill(withoutLift(state));
    this.last = still
      ? {
          key: worldKey(state, dpr),
          revision: state.sceneRevision,
          groups: groupPaints(plans),
          dropTarget: dropTargetRects(state),
        }
      : undefined;
  }

  forget(): void {
    this.last = undefined;
  }
}
