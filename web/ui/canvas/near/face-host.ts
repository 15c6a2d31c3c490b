import type { UnitLine } from "../../../model/units-text";
import type { ContentFile } from "../../../store/loaders";

/** What the progress tracker asks of the canvas controller. The changed card comes back through `setCard`. */
export interface TrackerHost {
  setProgress(cardId: string, share: number): void;
  /** Ends a run of progress changes, so that undo takes it as one step. */
  endGesture(): void;
  setDone(cardId: string, done: boolean): void;
  toggleUnit(cardId: string, unitId: string): void;
}

/** What the card faces ask of the canvas controller. */
export interface FaceHost extends TrackerHost {
  readonly selectedId: string | null;
  openCard(cardId: string, face: "content"): void;
  contentFile(cardId: string, reference: string): Promise<ContentFile | undefined>;
  loadContent(cardId: string): Promise<string>;
  /** Answers the text that is stored afterwards. */
  tickTask(cardId: string, taskIndex: number, shownText: string): Promise<string>;
  setContent(cardId: string, text: string): void;
  finishContent(cardId: string, text: string): void;
  setUnits(cardId: string, lines: UnitLine[]): void;
}
