import type { Scene } from "../../../../model/scene";
import type { RenderState } from "../render-state";

const none = new Set<string>();

/** A frame of `scene` with nothing hovered, selected, lifted or loading, at a 1000 × 600 view. */
export function restingState(scene: Scene, changes: Partial<RenderState> = {}): RenderState {
  return {
    scene,
    sceneRevision: 0,
    cardsChangedSince: () => undefined,
    camera: { x: 0, y: 0, zoom: 10 },
    viewport: { widthPx: 1000, heightPx: 600 },
    visible: [],
    detailLevels: new Map(),
    levelsChanged: false,
    lift: new Map(),
    liftShared: false,
    hoverId: null,
    hoverGroupId: null,
    draggingGroupId: null,
    renamingGroupId: null,
    groupOutlineStyle: "contour",
    nowIds: none,
    outIds: none,
    dropTargetId: null,
    ink: scene.ink,
    inkView: {},
    raisedCardIds: none,
    covers: new Map(),
    coversVersion: 0,
    resolvingIds: none,
    nowMs: 0,
    resizingId: null,
    doneMarks: new Map(),
    ...changes,
  };
}
