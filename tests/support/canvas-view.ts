import type { Camera } from "../../web/model/camera";
import type { App } from "./app";
import type { Point } from "./app-window";

/** Waits until a canvas is open and painted. */
export async function canvasShown(app: App): Promise<void> {
  await app.find(".switcher-name");
  await app.frames();
}

/** Answers where a world point is in the window, as long as the view stays at `camera`. */
export async function worldToWindow(app: App, camera: Camera): Promise<(x: number, y: number) => Point> {
  await canvasShown(app);
  const stage = await app.find(".world-layer");
  return (x, y) => ({
    x: stage.x + stage.width / 2 + (x - camera.x) * camera.zoom,
    y: stage.y + stage.height / 2 + (y - camera.y) * camera.zoom,
  });
}

/** The records of one of a canvas's hidden folders, as they are on disk. */
export function savedRecords<T>(app: App, canvasId: string, folder: string): T[] {
  const prefix = `canvases/${canvasId}/.brindle/${folder}/`;
  return app
    .savedPaths()
    .filter((path) => path.startsWith(prefix) && /\.jsonl?$/.test(path))
    .flatMap((path) => {
      const text = app.savedText(path) ?? "";
      return (path.endsWith(".jsonl") ? text.split("\n") : [text]).filter(Boolean).map((json) => JSON.parse(json));
    });
}
