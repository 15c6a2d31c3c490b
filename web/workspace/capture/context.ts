import type { Card } from "../../model/card";
import type { Point } from "../../model/geometry";
import type { Rates } from "../../model/rates";
import type { DataStore } from "../../store/data-store";
import type { FileAccess } from "../../store/files/file-access";
import type { CaptureCanvas } from "../canvas-port";

/** The margin of every view that is fitted to new cards. */
export const FIT_MARGIN = 0.3;
/** How long a card takes to reach its new size or place. */
export const RESIZE_MS = 450;
/** Where a card is made before it is placed. */
export const ORIGIN: Point = { x: 0, y: 0 };

export interface CaptureContext {
  app: CaptureCanvas;
  store: DataStore;
  /** The same files as the store's, for what only card creation writes. */
  files: FileAccess;
  currentCanvasId(): string;
  rates(): Rates;
  reportError(error: unknown): void;
  /** Waits until the open canvas has all its cards. */
  whenLoaded(): Promise<void>;
}

/** The card as it is now, while its canvas is the open one. */
export function liveCard(context: CaptureContext, canvasId: string, cardId: string): Card | undefined {
  return context.currentCanvasId() === canvasId ? context.app.scene.cards.get(cardId) : undefined;
}

export function viewCentre({ camera }: Pick<CaptureCanvas, "camera">): Point {
  return { x: camera.x, y: camera.y };
}
