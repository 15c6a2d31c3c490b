import type { Camera, Viewport } from "../model/camera";
import type { Attachment, Card } from "../model/card";
import type { Point, Rect } from "../model/geometry";
import type { Ink } from "../model/ink";
import type { ProgressEvent } from "../model/progress-event";
import type { Rates } from "../model/rates";
import type { Group, Scene } from "../model/scene";
import type { CardChange, History } from "../store/history";
import type { CardRemoval, FileServer, MediaLoader, TextLoader } from "../store/loaders";

/** What the workspace needs of the canvas on the screen, by who needs it. The canvas controller is all of these. */

/** For card creation. */
export interface CaptureCanvas {
  readonly scene: Scene;
  readonly camera: Camera;
  readonly viewport: Viewport;
  readonly selectedIds: ReadonlySet<string>;
  addCard(card: Card): void;
  addCards(cards: Card[], ink?: Ink): void;
  replaceCard(card: Card): void;
  animateCardTo(card: Card, durationMs: number): void;
  removeCard(id: string): void;
  retractAdded(id: string): boolean;
  nameAdded(id: string, title: string): void;
  titleAddedGroup(cardId: string, title: string): void;
  recordStep(label: string, changes: CardChange[]): void;
  attach(id: string, attachments: Attachment[]): void;
  removeAttachment(cardId: string, attachmentId: string): void;
  setResolving(id: string, on: boolean): void;
  setSelection(ids: string[]): void;
  fitRect(rect: Rect, margin?: number): void;
  zoomToFit(rect: Rect, margin: number): number;
  onContentChange(listener: (card: Card, text: string) => void): void;
}

/** For keeping the canvas and the data folder in step. */
export interface StoredCanvas {
  setCoverLoader(loader: (card: Card) => Promise<CanvasImageSource | undefined>): void;
  setTextLoader(loader: TextLoader): void;
  setMediaLoader(loader: MediaLoader): void;
  setFileServer(server: FileServer): void;
  onCardChange(listener: (card: Card) => void): void;
  onCardRemove(listener: (card: Card, removal: CardRemoval) => void): void;
  onCardRestore(listener: (card: Card, from: "archive" | "trash") => void): void;
  onCardPurge(listener: (cardId: string) => void): void;
  onAttachmentPurge(listener: (paths: readonly string[]) => void): void;
  onContentChange(listener: (card: Card, text: string) => void): void;
  onNoteChange(listener: (path: string, text: string) => void): void;
  onNowChange(listener: (cardIds: readonly string[], persist: boolean) => void): void;
  onInkChange(listener: (ink: Ink) => void): void;
  onCameraChange(listener: (camera: Camera) => void): void;
}

export interface WorkspaceCanvas extends CaptureCanvas, StoredCanvas {
  readonly selectedId: string | null;
  setRates(provider: () => Rates): void;
  setNowLimit(provider: () => number): void;
  setHistory(history: History): void;
  loadScene(scene: Scene, camera?: Camera): void;
  insertCards(cards: Card[]): void;
  setGroups(groups: Group[]): void;
  regroup(): void;
  setNowIds(ids: string[]): void;
  loadInk(ink: Ink): void;
  fitAll(): void;
  /** Ends the writing of a text and a flight of the camera, so that both are reported now. */
  finishPending(): void;
  placementPoint(): Point;
  repath(cardId: string, from: string, to: string): void;
  forgetCard(cardId: string): void;
  onProgress(listener: (event: ProgressEvent) => void): void;
  onGroupsChange(listener: (changed: readonly Group[], removedIds: readonly string[]) => void): void;
  onContentFinish(listener: (card: Card, text: string) => void): void;
  onNoteFinish(listener: (card: Card, path: string, text: string) => void): void;
}
