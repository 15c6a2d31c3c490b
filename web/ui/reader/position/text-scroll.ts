import { type Ruler, ScrollKeeper } from "./scroll-keeper";
import type { TextPlaces } from "./text-places";

/** The room above a line that has been gone to. */
const HEADROOM_PX = 28;

/** A character, and how far it stands below the top of the view. */
interface LinePlace {
  share: number;
  drop: number;
}

/** Keeps the place in a text that scrolls. */
export class TextScroll {
  readonly keeper: ScrollKeeper<LinePlace>;
  private places: TextPlaces | undefined;

  constructor(
    private readonly scroller: HTMLElement,
    content: HTMLElement,
    onMove: (share: number) => void,
  ) {
    const top = (share: number) => this.places?.boxAt(share).top ?? 0;
    const ruler: Ruler<LinePlace> = {
      placeAt: (y) => {
        const share = this.places?.firstWhere((box) => box.bottom > y + HEADROOM_PX) ?? 0;
        return { share, drop: top(share) - y };
      },
      yOf: ({ share, drop }) => top(share) - drop,
    };
    this.keeper = new ScrollKeeper(scroller, content, ruler, ({ share }) => onMove(this.keeper.atEnd ? 1 : share));
  }

  /** For the same text in other nodes. */
  setPlaces(places: TextPlaces): void {
    this.places = places;
  }

  show(places: TextPlaces, share: number): void {
    this.places = places;
    // The beginning is the very top, with whatever stands above the first line.
    this.keeper.show({ share, drop: share > 0 ? HEADROOM_PX : this.scroller.scrollHeight });
  }
}
