import type { Card } from "../../model/card";

type Covered = Pick<Card, "id" | "cover">;

export type CoverLoader = () => Promise<Uint8Array | undefined>;

const keyOf = (card: Covered) => `${card.id}:${card.cover}`;

/** Object addresses for the covers of the rows that a list shows. Each cover is read once and released with its row. */
export class CoverUrls {
  private readonly urls = new Map<string, string>();
  private readonly loading = new Set<string>();

  constructor(private readonly onLoaded: () => void) {}

  /** Answers nothing for a cover that is not here yet, and loads it; a failed load is tried again at the next call. */
  urlOf(card: Covered, load: CoverLoader): string | undefined {
    if (!card.cover) return undefined;
    const key = keyOf(card);
    if (!this.urls.has(key) && !this.loading.has(key)) void this.load(key, load);
    return this.urls.get(key);
  }

  /** Releases every other cover, and drops those still on their way. */
  keepOnly(cards: readonly Covered[]): void {
    const wanted = new Set(cards.map(keyOf));
    for (const key of this.loading) if (!wanted.has(key)) this.loading.delete(key);
    for (const [key, url] of this.urls) {
      if (wanted.has(key)) continue;
      URL.revokeObjectURL(url);
      this.urls.delete(key);
    }
  }

  private async load(key: string, load: CoverLoader): Promise<void> {
    this.loading.add(key);
    const bytes = await load().catch(() => undefined);
    if (!this.loading.delete(key) || !bytes) return;
    this.urls.set(key, URL.createObjectURL(new Blob([bytes as Uint8Array<ArrayBuffer>])));
    this.onLoaded();
  }
}
