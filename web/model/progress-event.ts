import type { CardType } from "./card";

/** Sets the progress logged between two times aside from totals and pace, or counts it again. */
export type ProgressCorrection = { kind: "set-aside"; from: string; to: string } | { kind: "restored"; from: string };

/** One line of a canvas's progress log. */
export interface ProgressEvent {
  at: string;
  cardId: string;
  /** The card's share done after the change. */
  fill: number;
  doneHours: number;
  title?: string;
  type?: CardType;
  correction?: ProgressCorrection;
}
