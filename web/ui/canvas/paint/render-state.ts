import type { Camera, Viewport } from "../../../model/camera";
import type { Card } from "../../../model/card";
import type { DetailLevel } from "../../../model/detail-levels";
import type { Rect } from "../../../model/geometry";
import type { OutlineStyle } from "../../../model/group-outline";
import type { Ink, InkArrow } from "../../../model/ink";
import type { Scene } from "../../../model/scene";
import type { CoverImage } from "./cover-image";
import type { DoneMarkMotion } from "./done-mark";

/** What the ink tool is doing; `{}` when it is doing nothing. */
export interface InkView {
  /** The arrow being drawn. It stands in for the stored arrow of the same id. */
  draft?: InkArrow;
  /** The card that the draft points at. */
  targetCardId?: string;
  editingLabelId?: string;
  raisedCardIds?: readonly string[];
}

/** Everything that one frame shows. Cards, groups and ink are never changed in place: the painter caches by identity. */
export interface RenderState {
  scene: Scene;
  /** Differs from the last frame's whenever a card or a group of the scene does. */
  sceneRevision: number;
  /** The cards of the scene that changed after an earlier revision, when that is still known. */
  cardsChangedSince(revision: number): readonly string[] | undefined;
  camera: Camera;
  viewport: Viewport;
  /** In paint order: the flat cards for `render`, the lifted ones for `renderLifted`. */
  visible: readonly Card[];
  /** A missing entry counts as "far". */
  detailLevels: ReadonlyMap<string, DetailLevel>;
  /** Whether a card on screen took another level in this frame, which no scaled picture can show. */
  levelsChanged: boolean;
  /** From 0 (resting) to 1 (fully raised), for the lifted cards only. */
  lift: ReadonlyMap<string, number>;
  liftShared: boolean;
  hoverId: string | null;
  hoverGroupId: string | null;
  draggingGroupId: string | null;
  renamingGroupId: string | null;
  groupOutlineStyle: OutlineStyle;
  nowIds: ReadonlySet<string>;
  outIds: ReadonlySet<string>;
  dropTargetId: string | null;
  ink: Ink;
  inkView: InkView;
  raisedCardIds: ReadonlySet<string>;
  covers: ReadonlyMap<string, CoverImage>;
  /** Differs from the last frame's whenever a picture in `covers` may have. */
  coversVersion: number;
  resolvingIds: ReadonlySet<string>;
  /** The frame's time, or 0 under reduced motion. */
  nowMs: number;
  resizingId: string | null;
  /** A done card without an entry shows the resting mark. */
  doneMarks: ReadonlyMap<string, DoneMarkMotion>;
}

/** Where a group's caption was drawn, in screen pixels. */
export interface GroupHandle {
  id: string;
  /** The hit area of the whole caption. */
  rect: Rect;
  /** The first line of the title. */
  title: Rect;
  titleFontPx: number;
  /** The hit area of the rename pencil. */
  pencil: Rect;
}

export interface LabelMark {
  id: string;
  rect: Rect;
}

/** The name written at one stub of a long arrow. */
export interface StubMark {
  arrowId: string;
  /** The card named at the stub. */
  cardId: string;
  /** The card that the stub leaves or enters. */
  atCardId: string;
  raised: boolean;
  rect: Rect;
}

export interface InkMarks {
  labels: LabelMark[];
  stubs: StubMark[];
}

export interface RenderResult {
  cardsDrawn: number;
  groupsDrawn: number;
  drawMs: number;
  handles: GroupHandle[];
  ink: InkMarks;
}
