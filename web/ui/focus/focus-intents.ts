import type { Card } from "../../model/card";
import type { Point } from "../../model/geometry";
import type { CardRef } from "../../store/card-refs";

/** What the user can ask for on the Focus page. The main window carries it out; the pad sends it there. */
export interface FocusIntents {
  coverBytes(card: Card, canvasId: string): Promise<Uint8Array | undefined>;
  go(key: CardRef): void;
  remove(key: CardRef): void;
  move(key: CardRef, index: number): void;
  /** Takes the card out of Focus in favour of the one that waits. */
  replace(key: CardRef): void;
  endAsk(): void;
  openSettings(): void;
  /** `point` is in client pixels. */
  openMenu?(key: CardRef, point: Point): void;
  hover?(key: CardRef, on: boolean): void;
}
