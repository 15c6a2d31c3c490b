import type { Camera } from "../../../model/camera";
import { RestTimer } from "./rest-timer";

/** A shift this close to whole device pixels already is whole: the last picture moves by it as it stands. */
const WHOLE_PIXEL_TOLERANCE = 1e-6;

/** How long the camera must stand still before the exact picture replaces the one moved by whole pixels. */
export const PAN_REST_MS = 100;

/**
 * A trackpad pans by fractions of a pixel, which no moved picture can show, so every frame would be painted whole.
 * While the camera pans, a frame shows it rounded to the whole device pixel nearest the last frame's, so that the last
 * picture can move along; once it has rested for `PAN_REST_MS`, the next frame shows the exact camera.
 */
export class FractionalPan {
  private shownCamera: Camera | undefined;
  private readonly rest: RestTimer;

  constructor(invalidate: () => void) {
    this.rest = new RestTimer(PAN_REST_MS, invalidate);
  }

  /** The camera that this frame shows for the live one. */
  shown(camera: Camera, dpr: number): Camera {
    const last = this.shownCamera;
    const scale = camera.zoom * dpr;
    if (this.rest.due || !last || last.zoom !== camera.zoom || !(scale > 0)) return this.show(camera);
    const [dx, dy] = [(camera.x - last.x) * scale, (camera.y - last.y) * scale];
    const whole = (shift: number) => Math.abs(shift - Math.round(shift)) < WHOLE_PIXEL_TOLERANCE;
    if (whole(dx) && whole(dy)) return this.show(camera);
    const snapped = { x: last.x + Math.round(dx) / scale, y: last.y + Math.round(dy) / scale, zoom: camera.zoom };
    this.rest.arm();
    this.shownCamera = snapped;
    return snapped;
  }

  private show(camera: Camera): Camera {
    this.rest.cancel();
    this.shownCamera = camera;
    return camera;
  }
}
