import type { Camera, ViewInsets, Viewport } from "../../../model/camera";
import { defaultCamera, fitCamera, sameCamera, screenToWorld, visibleWorldRect } from "../../../model/camera";
import type { FlyPath } from "../../../model/fly-path";
import { easeInOutCubic, flyPath } from "../../../model/fly-path";
import type { Point, Rect } from "../../../model/geometry";
import { clamp } from "../../../model/geometry";
import type { Listeners } from "../../../model/listeners";

/** The live camera, and the flight that it may be on. */
export class CameraRig {
  camera: Camera = defaultCamera;
  viewport: Viewport = { widthPx: 1, heightPx: 1 };
  private readonly sideInsets = { leftPx: 0, rightPx: 0 };
  private fly: { path: FlyPath; startedMs: number } | undefined;
  private reported: Camera | undefined;
  /** Counts the times that the camera was set or sent flying, so that a view can tell a new move from one under way. */
  moves = 0;
  private readonly reducedMotion = matchMedia("(prefers-reduced-motion: reduce)");

  constructor(
    private readonly changes: Listeners<[Camera]>,
    private readonly invalidate: () => void,
  ) {}

  get isFlying(): boolean {
    return this.fly !== undefined;
  }

  get visibleRect(): Rect {
    return visibleWorldRect(this.camera, this.viewport);
  }

  toWorld(point: Point): Point {
    return screenToWorld(this.camera, this.viewport, point);
  }

  /** What the side panels cover of the stage. */
  get insets(): ViewInsets {
    return this.sideInsets;
  }

  /** Draws again, since what stands at a card follows the strip that the panels leave. */
  setInset(side: "left" | "right", px: number): void {
    this.sideInsets[`${side}Px`] = Math.max(0, px);
    this.invalidate();
  }

  /** The camera that shows `rect` in the strip that the side panels leave free. */
  fitted(rect: Rect, margin?: number): Camera {
    return fitCamera(rect, this.viewport, margin, this.sideInsets);
  }

  set(camera: Camera): void {
    this.moves++;
    this.fly = undefined;
    this.camera = camera;
    this.invalidate();
  }

  /** Under reduced motion the camera jumps, since a flight zooms the whole view. */
  flyTo(camera: Camera): void {
    if (this.reducedMotion.matches) {
      this.set(camera);
      return;
    }
    this.moves++;
    this.fly = { path: flyPath(this.camera, camera, this.viewport), startedMs: performance.now() };
    this.invalidate();
  }

  advance(timeMs: number): void {
    if (!this.fly) return;
    const progress = clamp((timeMs - this.fly.startedMs) / this.fly.path.durationMs, 0, 1);
    this.camera = this.fly.path.at(easeInOutCubic(progress));
    if (progress < 1) this.invalidate();
    else this.fly = undefined;
  }

  /** Tells the listeners of a camera that they have not heard of yet. */
  report(): void {
    if (this.reported && sameCamera(this.reported, this.camera)) return;
    this.reported = this.camera;
    this.changes.emit(this.camera);
  }

  /** Ends a flight at its destination and reports that, without waiting for a frame. */
  land(): void {
    if (this.fly) this.set(this.fly.path.at(1));
    // Before the first frame there is no view that the user could have chosen.
    if (this.reported) this.report();
  }
}
