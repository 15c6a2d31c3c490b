import { type Camera, screenToWorld, type Viewport } from "../../../model/camera";
import type { Card } from "../../../model/card";
import type { Point } from "../../../model/geometry";
import type { Ink } from "../../../model/ink";
import type { Scene } from "../../../model/scene";
import type { InkMarks, InkView } from "../paint/render-state";

/** What the ink tool needs of the canvas controller. */
export interface InkCanvas {
  readonly scene: Scene;
  readonly camera: Camera;
  readonly viewport: Viewport;
  readonly canvasElement: HTMLCanvasElement;
  readonly visible: readonly Card[];
  readonly selectedIds: ReadonlySet<string>;
  readonly ink: Ink;
  readonly inkMarks: InkMarks;
  readonly inkView: InkView;
  /** Changes with the same key merge into one undo step until `endGesture`. */
  setInk(ink: Ink, undoLabel: string, undoKey?: string): void;
  setInkView(view: InkView): void;
  select(cardId: string | null): void;
  cardAtScreen(point: Point): Card | undefined;
  placementPoint(): Point;
  fitCard(cardId: string): void;
  isWriting(cardId: string): boolean;
  endGesture(): void;
  invalidate(): void;
  onFrame(listener: () => void): void;
}

/** Runs from a press to its release; points are screen pixels from the world canvas's corner. */
export interface InkGesture {
  move(point: Point): void;
  /** Not `committed` when the pointer was cancelled rather than released. */
  end(point: Point, committed: boolean): void;
}

export function worldPoint({ camera, viewport }: InkCanvas, point: Point): Point {
  return screenToWorld(camera, viewport, point);
}

export function changeInkView(canvas: InkCanvas, change: InkView): void {
  canvas.setInkView({ ...canvas.inkView, ...change });
}
