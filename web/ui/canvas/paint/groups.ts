import { type Camera, rectToScreen, type Viewport, visibleWorldRect, worldToScreen } from "../../../model/camera";
import type { GroupSummary } from "../../../model/card-texts";
import { distance, inflateRect, type Point, type Rect, rectsOverlap } from "../../../model/geometry";
import type { GroupOutline } from "../../../model/group-outline";
import type { Group } from "../../../model/scene";
import { palette } from "../../theme/theme";
import { type Caption, drawCaption, layoutCaption } from "./group-caption";
import { type GroupShapes, outlineOf, summaryOf } from "./group-shapes";
import { RenderMetrics as M } from "./render-metrics";
import type { GroupHandle, RenderState } from "./render-state";
import { fillPath, type Surface, strokeDashed } from "./surface";

export type GroupLook = "active" | "hover" | "rest";

/** A corner rounded by less than this looks square, and costs several times as much as a square one. */
const minRoundedRadiusPx = 1;
/** How far a dashed outline, or a caption's text, may reach past its bounds. */
const inkReachPx = 4;

const looks = {
  active: { fill: "selectionTintSoft", line: "selection", width: M.groupOutlineWidthActive },
  hover: { fill: "groupFillHover", line: "groupLineHover", width: M.groupOutlineWidthActive },
  rest: { fill: "groupFill", line: "lineStrong", width: M.groupOutlineWidth },
} as const;

/** One group in view as it is to be painted. Its pixels depend on nothing else, and lie within its extent. */
export interface GroupPlan {
  group: Group;
  outline: GroupOutline;
  look: GroupLook;
  /** The outline's bounds on screen. */
  outlineRect: Rect;
  caption: Caption | undefined;
}

/** The groups in view, in the scene's order, with their captions laid out. */
export function planGroups(
  surface: Surface,
  state: RenderState,
  shapes: GroupShapes,
): { groupsInView: number; plans: GroupPlan[] } {
  const { scene, camera, viewport } = state;
  const inView = shapes.overlapping(scene, state, visibleWorldRect(camera, viewport));
  const plans: GroupPlan[] = [];
  const laidOut: LaidOut[] = [];
  for (const shape of inView) {
    const { group } = shape;
    const outline = outlineOf(shape, state.groupOutlineStyle);
    if (!outline) continue;
    const look = group.id === state.draggingGroupId ? "active" : group.id === state.hoverGroupId ? "hover" : "rest";
    const plan: GroupPlan = {
      group,
      outline,
      look,
      outlineRect: rectToScreen(camera, viewport, outline.bounds),
      caption: undefined,
    };
    plans.push(plan);

    const bounds = rectToScreen(camera, viewport, shape.cardBounds);
    if (bounds.w < M.minGroupWidthForLabel) continue;
    const top = worldToScreen(camera, viewport, outline.bounds).y;
    const summary = summaryOf(shape, scene);
    const caption = layoutCaption(surface.text, group, summary, bounds, top);
    if (caption) laidOut.push({ plan, bounds, top, summary, caption });
  }
  // Each caption makes way for the next one to its right.
  for (const entry of laidOut) {
    const { plan, bounds, top, summary } = entry;
    const room = roomBeside(entry, laidOut);
    plan.caption =
      room === undefined ? entry.caption : layoutCaption(surface.text, plan.group, summary, bounds, top, room);
  }
  return { groupsInView: inView.length, plans };
}

/** The screen rectangles that a group's paint may touch. */
export function groupExtents({ outlineRect, caption }: GroupPlan): Rect[] {
  const outline = inflateRect(outlineRect, inkReachPx);
  return caption ? [outline, inflateRect(caption.handle.rect, inkReachPx)] : [outline];
}

/** Outside `within` (screen rectangles) nothing needs to be painted, but every caption still gives its handle. */
export function drawGroups(
  surface: Surface,
  state: RenderState,
  plans: readonly GroupPlan[],
  within?: readonly Rect[],
): GroupHandle[] {
  const reaches = (rect: Rect) => !within || within.some((part) => rectsOverlap(inflateRect(rect, inkReachPx), part));
  const { camera, viewport } = state;
  for (const { outline, look, outlineRect } of plans) {
    if (!reaches(outlineRect)) continue;
    traceOutline(surface.ctx, outline, camera, viewport);
    paintGroupOutline(surface.ctx, look);
  }
  // Captions go over every outline.
  const handles: GroupHandle[] = [];
  for (const { group, look, caption } of plans) {
    if (!caption) continue;
    if (reaches(caption.handle.rect))
      drawCaption(surface, caption, look === "hover", group.id === state.renamingGroupId);
    handles.push(caption.handle);
  }
  return handles;
}

interface LaidOut {
  plan: GroupPlan;
  bounds: Rect;
  top: number;
  summary: GroupSummary;
  caption: Caption;
}

/** How far the caption may reach right of its cards' left edge, when another caption on the same rows is in its way. */
function roomBeside({ bounds, caption }: LaidOut, all: readonly LaidOut[]): number | undefined {
  const { rect } = caption.handle;
  let room: number | undefined;
  for (const other of all) {
    const next = other.caption.handle.rect;
    const sharesRows = next.y < rect.y + rect.h && rect.y < next.y + next.h;
    if (other.caption === caption || !sharesRows || next.x <= bounds.x || next.x >= rect.x + rect.w) continue;
    room = Math.min(room ?? Number.POSITIVE_INFINITY, other.caption.gripX - M.groupCaptionSpacing - bounds.x);
  }
  return room;
}

/** Starts a new path of the outline's loops, every corner rounded as far as its two edges allow. */
export function traceOutline(
  ctx: CanvasRenderingContext2D,
  outline: GroupOutline,
  camera: Camera,
  viewport: Viewport,
): void {
  const radius = outline.cornerRadiusWorld * camera.zoom;
  ctx.beginPath();
  for (const loop of outline.loops) {
    if (loop.length < 3) continue;
    if (radius < minRoundedRadiusPx) {
      tracePolygon(ctx, loop, camera, viewport);
      continue;
    }
    const points = loop.map((point) => worldToScreen(camera, viewport, point));
    const at = (index: number) => points.at(index % points.length) as Point;
    ctx.moveTo((at(-1).x + at(0).x) / 2, (at(-1).y + at(0).y) / 2);
    points.forEach((corner, index) => {
      const next = at(index + 1);
      const room = Math.min(distance(at(index - 1), corner), distance(corner, next)) / 2;
      ctx.arcTo(corner.x, corner.y, next.x, next.y, Math.min(radius, room));
    });
    ctx.closePath();
  }
}

/** Hundreds of outlines may be in view when zoomed out: their points are mapped one by one, with nothing kept. */
function tracePolygon(ctx: CanvasRenderingContext2D, loop: readonly Point[], camera: Camera, viewport: Viewport): void {
  const { x: centreX, y: centreY, zoom } = camera;
  const middleX = viewport.widthPx / 2;
  const middleY = viewport.heightPx / 2;
  for (let index = 0; index < loop.length; index++) {
    const { x, y } = loop[index] as Point;
    const screenX = (x - centreX) * zoom + middleX;
    const screenY = (y - centreY) * zoom + middleY;
    if (index === 0) ctx.moveTo(screenX, screenY);
    else ctx.lineTo(screenX, screenY);
  }
  ctx.closePath();
}

export function paintGroupOutline(ctx: CanvasRenderingContext2D, look: GroupLook): void {
  const { fill, line, width } = looks[look];
  fillPath(ctx, palette[fill]);
  strokeDashed(ctx, palette[line], width, M.groupDash);
}
