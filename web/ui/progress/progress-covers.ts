import type { Card } from "../../model/card";
import { CoverUrls } from "../kit/cover-urls";
import { el, withAttributes } from "../kit/dom";
import { type ClothDye, clothDye, dyeColour, SHELF } from "./piece-look";

/** What the covers are read through: the canvas that holds the card, and the card. */
export type CoverBytes = (canvasId: string, card: Card) => Promise<Uint8Array | undefined>;

/** Marks an element as waiting for the cover of a card: a piece to dye, or a thumbnail slot to fill. */
export function awaitCover(element: HTMLElement, cardId: string): void {
  element.dataset.cover = cardId;
}

async function dyeOf(url: string): Promise<ClothDye | undefined> {
  const picture = new Image();
  picture.src = url;
  await picture.decode();
  const canvas = el("canvas");
  canvas.width = SHELF.dyeSample;
  canvas.height = SHELF.dyeSample;
  const context = canvas.getContext("2d", { willReadFrequently: true });
  if (!context) return undefined;
  context.drawImage(picture, 0, 0, SHELF.dyeSample, SHELF.dyeSample);
  return clothDye(context.getImageData(0, 0, SHELF.dyeSample, SHELF.dyeSample).data);
}

/**
 * The covers of the cards that the view shows, as pictures and as cloth dyes. A cover that cannot be read leaves its
 * piece in its cloth colour and its thumbnail blank.
 */
export class ProgressCovers {
  private readonly urls: CoverUrls;
  private readonly dyes = new Map<string, ClothDye | "none">();
  private readonly dyeing = new Set<string>();

  constructor(
    private readonly lookup: (cardId: string) => { canvasId: string; card: Card } | undefined,
    private readonly bytes: CoverBytes,
    private readonly arrived: () => void,
  ) {
    this.urls = new CoverUrls(arrived);
  }

  /** Dyes the pieces and fills the thumbnails under `root` whose covers are here, and sends for the others. */
  paint(root: HTMLElement): void {
    for (const element of root.querySelectorAll<HTMLElement>("[data-cover]")) {
      const found = this.lookup(element.dataset.cover ?? "");
      if (!found?.card.cover) continue;
      const { canvasId, card } = found;
      const url = this.urls.urlOf(card, () => this.bytes(canvasId, card));
      if (!url) continue;
      if (element.classList.contains("progress-piece")) this.dye(element, card, url);
      else if (element.dataset.coverShown === undefined) {
        element.dataset.coverShown = "";
        const picture = withAttributes(el("img", "progress-cover"), { src: url, alt: "", draggable: "false" });
        picture.addEventListener("load", () => element.replaceChildren(picture), { once: true });
      }
    }
  }

  /** Lets go of every picture. */
  release(): void {
    this.urls.keepOnly([]);
  }

  private dye(piece: HTMLElement, card: Card, url: string): void {
    const key = `${card.id}:${card.cover}`;
    const dye = this.dyes.get(key);
    if (dye && dye !== "none") piece.style.setProperty("--cloth", dyeColour(dye));
    if (dye || this.dyeing.has(key)) return;
    this.dyeing.add(key);
    void dyeOf(url)
      .catch(() => undefined)
      .then((found) => {
        this.dyeing.delete(key);
        this.dyes.set(key, found ?? "none");
        if (found) this.arrived();
      });
  }
}
