import type { Rect } from "../../../model/geometry";
import { context2d, type Surface } from "./surface";
import { TextCache } from "./text-cache";

/**
 * An opaque canvas aside, of the visible one's size, on which a frame paints only some parts, to be copied onto the
 * visible canvas part by part. The engine repaints the page over the whole area that drawing operations on a canvas
 * touch, whatever the clip; copying each part touches that part only.
 */
export class PartsCanvas {
  private aside: { canvas: HTMLCanvasElement; surface: Surface } | undefined;

  /** The surface to paint the parts on, of the size of `canvas` and the pixel ratio and shortcuts of `like`. */
  surfaceLike(canvas: HTMLCanvasElement, like: Surface): Surface {
    const { dpr } = like;
    if (!this.aside) {
      const aside = document.createElement("canvas");
      const ctx = context2d(aside, false);
      this.aside = { canvas: aside, surface: { ctx, text: new TextCache(ctx), dpr, plain: like.plain } };
    }
    const { canvas: aside, surface } = this.aside;
    if (aside.width !== canvas.width || aside.height !== canvas.height) {
      aside.width = canvas.width;
      aside.height = canvas.height;
    }
    surface.dpr = dpr;
    return surface;
  }

  /** `parts` are in CSS pixels, on whole device pixels. */
  copyOnto(ctx: CanvasRenderingContext2D, parts: readonly Rect[], dpr: number): void {
    if (!this.aside) return;
    const { canvas } = this.aside;
    ctx.save();
    ctx.setTransform(1, 0, 0, 1, 0, 0);
    // Opaque parts cover what was there. The "copy" operation would clear the rest of the canvas too.
    ctx.globalCompositeOperation = "source-over";
    for (const { x, y, w, h } of parts) {
      const [left, top] = [Math.round(x * dpr), Math.round(y * dpr)];
      const [width, height] = [Math.round((x + w) * dpr) - left, Math.round((y + h) * dpr) - top];
      if (width > 0 && height > 0) ctx.drawImage(canvas, left, top, width, height, left, top, width, height);
    }
    ctx.restore();
  }

  /** Gives the memory back, once frames are whole again. */
  release(): void {
    if (this.aside) [this.aside.canvas.width, this.aside.canvas.height] = [0, 0];
    this.aside = undefined;
  }
}
