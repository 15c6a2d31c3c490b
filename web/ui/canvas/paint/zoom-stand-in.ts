import type { Camera } from "../../../model/camera";
import type { Rect } from "../../../model/geometry";
import { isStill, pictureKey, sameKey } from "./pan-copy";
import type { RenderState } from "./render-state";
import { RestTimer } from "./rest-timer";
import { uncovered } from "./uncovered";

/** A whole repaint quicker than this fits in a display frame beside the rest of the page: it is always painted. */
export const STAND_IN_BUDGET_MS = 4;
/** How far the zoom may go from the kept picture's before its pixels are too coarse or too few to stand in. */
const LARGEST_SCALE = 2;
/** How long the zoom must rest before the exact picture replaces a scaled one. */
export const ZOOM_REST_MS = 100;

/** How a frame shows the kept picture scaled: its transform in device pixels, and the strips it leaves uncovered. */
export interface ZoomStep {
  picture: HTMLCanvasElement;
  scale: number;
  dx: number;
  dy: number;
  /** In CSS pixels: the parts of the viewport outside the scaled picture, to be painted afresh. */
  strips: Rect[];
}

/** A picture exactly as a frame painted it, with what it depends on. */
interface Exact {
  camera: Camera;
  key: readonly unknown[];
}

/**
 * While the wheel zooms, a frame whose whole repaint would not fit in the display frame may show the last exact
 * picture scaled about the same world point, and paint afresh only what it leaves uncovered. The exact picture returns
 * with the next frame in which a card takes another level, the zoom leaves `LARGEST_SCALE`, anything else changes, or
 * the zoom rests for `ZOOM_REST_MS`. The picture is copied aside only at the first frame that stands in for it.
 */
export class ZoomStandIn {
  /** The last frame's exact picture, still on the canvas. */
  private onCanvas: Exact | undefined;
  private kept: (Exact & { picture: HTMLCanvasElement }) | undefined;
  private spare: HTMLCanvasElement | undefined;
  private wholeRepaintMs = 0;
  private readonly rest: RestTimer;

  constructor(invalidate: () => void) {
    this.rest = new RestTimer(ZOOM_REST_MS, invalidate);
  }

  /** Nothing when the frame must be painted whole. Call `painted` after any frame that is not a stand-in. */
  step(state: RenderState, dpr: number, canvas: HTMLCanvasElement): ZoomStep | undefined {
    const { camera, viewport } = state;
    if (this.rest.due || state.levelsChanged || this.wholeRepaintMs <= STAND_IN_BUDGET_MS || !isStill(state)) {
      return undefined;
    }
    const key = pictureKey(state, dpr, false);
    const { onCanvas } = this;
    if (onCanvas && onCanvas.camera.zoom !== camera.zoom && sameKey(key, onCanvas.key)) this.keep(canvas, onCanvas);
    const { kept } = this;
    if (!kept || kept.camera.zoom === camera.zoom || !sameKey(key, kept.key)) return undefined;
    const scale = camera.zoom / kept.camera.zoom;
    if (scale > LARGEST_SCALE || scale < 1 / LARGEST_SCALE) return undefined;

    // A world point at s on the kept picture stands at scale · s + shift now, in CSS pixels.
    const shiftX = (viewport.widthPx / 2) * (1 - scale) + (kept.camera.x - camera.x) * camera.zoom;
    const shiftY = (viewport.heightPx / 2) * (1 - scale) + (kept.camera.y - camera.y) * camera.zoom;
    this.onCanvas = undefined;
    this.rest.arm();
    const [w, h] = [canvas.width / dpr, canvas.height / dpr];
    const covered = { x: shiftX, y: shiftY, w: w * scale, h: h * scale };
    return { picture: kept.picture, scale, dx: shiftX * dpr, dy: shiftY * dpr, strips: uncovered(covered, w, h) };
  }

  /** After an exact frame: `wholeMs` is the time of its whole repaint, or nothing when it moved the last picture. */
  painted(state: RenderState, dpr: number, wholeMs?: number): void {
    this.rest.cancel();
    if (wholeMs !== undefined) this.wholeRepaintMs = wholeMs;
    this.kept = undefined;
    this.onCanvas = isStill(state) ? { camera: state.camera, key: pictureKey(state, dpr, false) } : undefined;
  }

  forget(): void {
    this.onCanvas = undefined;
    this.kept = undefined;
    if (this.spare) [this.spare.width, this.spare.height] = [0, 0];
    this.spare = undefined;
  }

  private keep(canvas: HTMLCanvasElement, exact: Exact): void {
    const picture = this.spare ?? document.createElement("canvas");
    this.spare = picture;
    if (picture.width !== canvas.width || picture.height !== canvas.height) {
      picture.width = canvas.width;
      picture.height = canvas.height;
    }
    const ctx = picture.getContext("2d", { alpha: false });
    this.onCanvas = undefined;
    if (!ctx) return;
    ctx.globalCompositeOperation = "copy";
    ctx.drawImage(canvas, 0, 0);
    this.kept = { ...exact, picture };
  }
}
