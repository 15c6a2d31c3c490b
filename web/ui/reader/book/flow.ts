import type { Step } from "../reader-view";
import type { Chapter } from "./chapter";

/** A way of laying out one chapter at a time. */
export interface Flow {
  readonly element: HTMLElement;
  /** Whether the chapter's end is in view. */
  readonly atEnd: boolean;
  show(chapter: Chapter, share: number): void;
  /** One page or screen on. Answers false at the chapter's edge. */
  turn(step: Step): boolean;
  dispose(): void;
}

export interface FlowHost {
  readonly rightToLeft: boolean;
  /** The user came to this share of the chapter. */
  moved(share: number): void;
  /** Whether the book has a chapter on that side of this one. */
  hasChapter(step: Step): boolean;
  turnChapter(step: Step): void;
}
