import type { Rect, Size } from "../../../model/geometry";

export type CoverImage = CanvasImageSource;

const maxCoverWidth = 480;

/** A picture no wider than any card needs it, or nothing when the bytes are no picture. */
export async function decodeCover(bytes: Uint8Array): Promise<HTMLCanvasElement | undefined> {
  let bitmap: ImageBitmap | undefined;
  try {
    bitmap = await createImageBitmap(new Blob([bytes as Uint8Array<ArrayBuffer>]));
    const scale = Math.min(1, maxCoverWidth / bitmap.width);
    const canvas = document.createElement("canvas");
    canvas.width = Math.max(1, Math.round(bitmap.width * scale));
    canvas.height = Math.max(1, Math.round(bitmap.height * scale));
    const ctx = canvas.getContext("2d");
    if (!ctx) return undefined;
    ctx.imageSmoothingQuality = "high";
    ctx.drawImage(bitmap, 0, 0, canvas.width, canvas.height);
    return canvas;
  } catch {
    return undefined;
  } finally {
    bitmap?.close();
  }
}

export function imageSize(image: CoverImage): Size {
  if ("displayWidth" in image) return { w: image.displayWidth, h: image.displayHeight };
  const pixels = (length: number | SVGAnimatedLength) => (typeof length === "number" ? length : length.baseVal.value);
  return { w: pixels(image.width), h: pixels(image.height) };
}

/** Fills the rectangle with the centred part of the picture that has its shape. */
export function drawCover(ctx: CanvasRenderingContext2D, image: CoverImage, r: Rect): void {
  const size = imageSize(image);
  if (size.w <= 0 || size.h <= 0) return;
  const scale = Math.max(r.w / size.w, r.h / size.h);
  const w = r.w / scale;
  const h = r.h / scale;
  ctx.drawImage(image, (size.w - w) / 2, (size.h - h) / 2, w, h, r.x, r.y, r.w, r.h);
}

/** Frees the picture's memory at once, without waiting for the collector. */
export function releaseCover(image: CoverImage): void {
  if ("close" in image) {
    image.close();
  } else if ("getContext" in image) {
    image.width = 0;
    image.height = 0;
  }
}
