/** Between world units and screen pixels. Screen points are CSS pixels from the canvas element's top-left corner. */
import { isFiniteNumber, isRecord } from "./checks";
import { clamp, containsPoint, type Point, type Rect, rectAround, rectCentre, rectsOverlap } from "./geometry";

/** `x` and `y` are the world point at the viewport's centre; `zoom` is screen pixels per world unit. */
export interface Camera {
  x: number;
  y: number;
  zoom: number;
}

export interface Viewport {
  widthPx: number;
  heightPx: number;
}

/** What side panels cover of the viewport. */
export interface ViewInsets {
  leftPx: number;
  rightPx: number;
}

export const MIN_ZOOM = 1.5;
export const MAX_ZOOM = 1200;
/** The zoom that is shown as 100 %. */
export const DEFAULT_ZOOM = 40;
/** What one press of a zoom key or button multiplies the zoom by. */
export const ZOOM_STEP = 1.4;
export const defaultCamera: Camera = { x: 0, y: 0, zoom: DEFAULT_ZOOM };

/** The share of the viewport left free on each side when everything, or some cards, are fitted. */
export const FIT_ALL_MARGIN = 0.18;
export const FIT_CARDS_MARGIN = 0.3;
/** The share of the width that side panels never take from a fit. */
const MIN_USABLE_SHARE = 0.4;

export function clampZoom(zoom: number): number {
  return clamp(zoom, MIN_ZOOM, MAX_ZOOM);
}

/** Nothing for a stored camera that is not finite or whose zoom is out of range. */
export function readCamera(value: unknown): Camera | undefined {
  if (!isRecord(value)) return undefined;
  const { x, y, zoom } = value;
  return isFiniteNumber(x) && isFiniteNumber(y) && isFiniteNumber(zoom) && clampZoom(zoom) === zoom
    ? { x, y, zoom }
    : undefined;
}

export function sameCamera(a: Camera, b: Camera): boolean {
  return a.x === b.x && a.y === b.y && a.zoom === b.zoom;
}

export function worldToScreen(camera: Camera, viewport: Viewport, point: Point): Point {
  return {
    x: (point.x - camera.x) * camera.zoom + viewport.widthPx / 2,
    y: (point.y - camera.y) * camera.zoom + viewport.heightPx / 2,
  };
}

export function screenToWorld(camera: Camera, viewport: Viewport, point: Point): Point {
  return {
    x: (point.x - viewport.widthPx / 2) / camera.zoom + camera.x,
    y: (point.y - viewport.heightPx / 2) / camera.zoom + camera.y,
  };
}

export function rectToScreen(camera: Camera, viewport: Viewport, rect: Rect): Rect {
  const { x, y } = worldToScreen(camera, viewport, rect);
  return { x, y, w: rect.w * camera.zoom, h: rect.h * camera.zoom };
}

export function visibleWorldRect(camera: Camera, viewport: Viewport): Rect {
  return rectAround(camera, { w: viewport.widthPx / camera.zoom, h: viewport.heightPx / camera.zoom });
}

/** The content moves with the pointer. */
export function panBy({ x, y, zoom }: Camera, dxPx: number, dyPx: number): Camera {
  return { x: x - dxPx / zoom, y: y - dyPx / zoom, zoom };
}

/** Keeps the world point under `screen` in place. Returns the same camera at a zoom limit, so nothing pans there. */
export function zoomAbout(camera: Camera, viewport: Viewport, screen: Point, factor: number): Camera {
  const zoom = clampZoom(camera.zoom * factor);
  if (zoom === camera.zoom) return camera;
  const world = screenToWorld(camera, viewport, screen);
  return {
    x: world.x - (screen.x - viewport.widthPx / 2) / zoom,
    y: world.y - (screen.y - viewport.heightPx / 2) / zoom,
    zoom,
  };
}

/** Centres the rectangle in the strip that the side panels leave free. */
export function fitCamera(
  rect: Rect,
  { widthPx, heightPx }: Viewport,
  margin: number = FIT_ALL_MARGIN,
  insets: ViewInsets = { leftPx: 0, rightPx: 0 },
): Camera {
  const coveredPx = insets.leftPx + insets.rightPx;
  const stripPx = Math.max(MIN_USABLE_SHARE * widthPx, widthPx - coveredPx);
  const stripLeftPx = coveredPx > 0 ? (insets.leftPx * (widthPx - stripPx)) / coveredPx : 0;
  const share = 1 - 2 * margin;
  const zoom = clampZoom(Math.min((stripPx * share) / rect.w, (heightPx * share) / rect.h));
  const centre = rectCentre(rect);
  return { x: centre.x - (stripLeftPx + stripPx / 2 - widthPx / 2) / zoom, y: centre.y, zoom };
}

export function cardsIntersecting<T extends { rect: Rect }>(cards: readonly T[], rect: Rect): T[] {
  return cards.filter((card) => rectsOverlap(card.rect, rect));
}

/** `cards` are in painting order. */
export function topCardAt<T extends { rect: Rect }>(cards: readonly T[], point: Point): T | undefined {
  return cards.findLast((card) => containsPoint(card.rect, point));
}
