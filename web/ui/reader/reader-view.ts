import type { Card } from "../../model/card";
import type { Point } from "../../model/geometry";
import type { Rates } from "../../model/rates";
import type { Settings } from "../../model/settings";
import type { CanvasController } from "../canvas/controller/canvas-controller";
import type { MenuSection } from "../kit/menu";
import type { Bookmark } from "./position/bookmark";

export type Step = 1 | -1;

export interface ReaderHooks {
  coverBytes(card: Card): Promise<Uint8Array | undefined>;
  makeCard(cardId: string, attachmentId: string): void;
  rates(): Rates;
  /** Hands the card's file to the program that the system has for it. */
  openFile(cardId: string): void;
  bookView(): Settings["bookView"];
  setBookView(view: Settings["bookView"]): void;
  closed?(): void;
}

/** What the pages of one open card share. */
export interface ReaderContext {
  readonly controller: CanvasController;
  readonly hooks: ReaderHooks;
  readonly bookmark: Bookmark;
  /** As it is now. */
  readonly card: Card;
  read(): void;
  showAttachment(id: string): void;
  writeNote(): void;
  /** `at` is in client pixels. */
  openMenu(sections: MenuSection[], at: Point): void;
}

/** One page of the reader. An operation that answers a boolean says whether it did anything. */
export interface ReaderView {
  readonly element: HTMLElement;
  /** Stands in the bar while the page is on top. */
  readonly tools?: HTMLElement;
  /** The page came to the top, and may take the keyboard. */
  shown?(): void;
  /** Another page is about to cover it. */
  covered?(): void;
  cardChanged?(): void;
  /** Its files may have been changed by another program. */
  reload?(): void;
  escape?(): boolean;
  togglePlayback?(): boolean;
  turnPage?(step: Step, byArrow: boolean): boolean;
  dispose(): void;
}

/** Where a menu hangs from the control that was pressed. */
export function below({ currentTarget }: Event): Point {
  const box = (currentTarget as Element).getBoundingClientRect();
  return { x: box.left, y: box.bottom + 4 };
}
