import { type Camera, type Viewport, visibleWorldRect } from "../../../model/camera";
import { palette } from "../../theme/theme";
import { fillPath, fullTurn } from "./surface";

const grid = { minGapPx: 28, wideGapPx: 42, radius: 1, wideRadius: 1.25, majorEvery: 4, majorOfRadius: 1.4 };

/** World units between dots: a power of two, so that dots stay 28 to 56 pixels apart at every zoom. */
export function gridStep(zoom: number): number {
  return 2 ** Math.ceil(Math.log2(grid.minGapPx / zoom));
}

export function paintGrid(ctx: CanvasRenderingContext2D, camera: Camera, viewport: Viewport): void {
  const step = gridStep(camera.zoom);
  const view = visibleWorldRect(camera, viewport);
  const lines = (start: number, length: number) => {
    const first = Math.floor(start / step);
    return Array.from({ length: Math.floor((start + length) / step) - first + 1 }, (_, offset) => ({
      px: ((first + offset) * step - start) * camera.zoom,
      major: (first + offset) % grid.majorEvery === 0,
    }));
  };
  const columns = lines(view.x, view.w);
  const rows = lines(view.y, view.h);
  const fillDots = (major: boolean, radius: number, colour: string) => {
    ctx.beginPath();
    for (const row of rows) {
      for (const column of columns) {
        if ((row.major && column.major) !== major) continue;
        ctx.moveTo(column.px + radius, row.px);
        ctx.arc(column.px, row.px, radius, 0, fullTurn);
      }
    }
    fillPath(ctx, colour);
  };
  const radius = step * camera.zoom >= grid.wideGapPx ? grid.wideRadius : grid.radius;
  fillDots(false, radius, palette.gridDot);
  fillDots(true, radius * grid.majorOfRadius, palette.gridDotMajor);
}
