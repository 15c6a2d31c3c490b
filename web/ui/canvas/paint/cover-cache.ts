import type { Card } from "../../../model/card";
import type { DetailLevel } from "../../../model/detail-levels";
import { type CoverImage, releaseCover } from "./cover-image";

export type CoverLoader = (card: Card) => Promise<CoverImage | undefined>;

interface Entry {
  key: string;
  image: CoverImage;
  lastFrame: number;
}

const capacity = 300;
const minFarWidthPx = 6;

/** The decoded covers of the cards that were on screen most recently. */
export class CoverCache {
  private loader: CoverLoader | undefined;
  private generation = 0;
  private frame = 0;
  private readonly images = new Map<string, Entry>();
  private readonly pending = new Set<string>();
  private changes = 0;

  constructor(private readonly onLoaded: () => void) {}

  setLoader(loader: CoverLoader): void {
    this.loader = loader;
  }

  /** Differs whenever the picture of a card may have changed since the last frame. */
  get version(): number {
    return this.changes;
  }

  /** Drops every picture; loads that are still running are dropped when they end. */
  clear(): void {
    this.changes++;
    this.generation++;
    for (const { image } of this.images.values()) releaseCover(image);
    this.images.clear();
    this.pending.clear();
  }

  /** The pictures at hand for one frame's cards, by card id. The missing ones are asked for. */
  forFrame(cards: readonly Card[], levels: ReadonlyMap<string, DetailLevel>, zoom: number): Map<string, CoverImage> {
    this.frame++;
    const covers = new Map<string, CoverImage>();
    const wanted = this.mostVisible(
      cards.filter((card) => card.cover && (card.rect.w * zoom >= minFarWidthPx || isCloserThanFar(levels, card))),
    );
    for (const card of wanted) {
      const key = `${card.id}:${card.cover}`;
      const entry = this.images.get(card.id);
      if (entry?.key === key) {
        entry.lastFrame = this.frame;
        covers.set(card.id, entry.image);
      } else {
        this.request(card, key);
      }
    }
    this.evict();
    return covers;
  }

  /**
   * With more covers in view than the cache holds, each arrival would push out a picture that the next frame asks for
   * again, without end. The largest cards get theirs.
   */
  private mostVisible(cards: Card[]): Card[] {
    if (cards.length <= capacity) return cards;
    // Which cards get one depends on what else is in view.
    this.changes++;
    return cards.sort((a, b) => b.hours - a.hours || (a.id < b.id ? -1 : 1)).slice(0, capacity);
  }

  private request(card: Card, key: string): void {
    if (!this.loader || this.pending.has(key)) return;
    this.pending.add(key);
    const generation = this.generation;
    const arrive = (image: CoverImage | undefined) => {
      if (generation !== this.generation) return image && releaseCover(image);
      this.pending.delete(key);
      if (!image) return;
      const earlier = this.images.get(card.id);
      if (earlier) releaseCover(earlier.image);
      this.images.set(card.id, { key, image, lastFrame: this.frame });
      this.changes++;
      this.onLoaded();
    };
    this.loader(card).then(arrive, () => arrive(undefined));
  }

  private evict(): void {
    const surplus = this.images.size - capacity;
    if (surplus <= 0) return;
    this.changes++;
    const oldestFirst = [...this.images].sort(([, a], [, b]) => a.lastFrame - b.lastFrame);
    for (const [id, { image }] of oldestFirst.slice(0, surplus)) {
      releaseCover(image);
      this.images.delete(id);
    }
  }
}

function isCloserThanFar(levels: ReadonlyMap<string, DetailLevel>, card: Card): boolean {
  return (levels.get(card.id) ?? "far") !== "far";
}
