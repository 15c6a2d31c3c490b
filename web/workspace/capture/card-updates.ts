import { coverExtension } from "../../content/pictures";
import type { Fetcher } from "../../content/web-fetch";
import type { Card } from "../../model/card";
import type { Facts, Picture } from "../../model/resolution";
import { coverPath } from "../../store/layout";
import { type CaptureContext, liveCard } from "./context";

/** Brings what background work has learnt to a card that may have been edited, deleted or left behind meanwhile. */
export class CardUpdates {
  constructor(
    private readonly context: CaptureContext,
    private readonly fetcher: () => Fetcher,
  ) {}

  /** The change is made to the card as it is now: on the open canvas, where `show` presents it, or else in its file. */
  async apply(
    cardId: string,
    canvasId: string,
    change: (card: Card) => Card,
    show = (card: Card) => this.context.app.replaceCard(card),
  ): Promise<void> {
    const { context } = this;
    if (context.currentCanvasId() === canvasId && !liveCard(context, canvasId, cardId)) await context.whenLoaded();
    if (context.currentCanvasId() !== canvasId) {
      await context.store.changeCard(canvasId, cardId, change).catch(context.reportError);
      return;
    }
    const card = liveCard(context, canvasId, cardId);
    const changed = card && change(card);
    if (changed && changed !== card) show(changed);
  }

  /** A card is whole without a cover, so a failure is ignored. */
  async setCover(cardId: string, canvasId: string, facts: Facts): Promise<void> {
    const cover = await this.storeCover(cardId, canvasId, facts).catch(() => undefined);
    if (cover) await this.apply(cardId, canvasId, (card) => ({ ...card, cover }));
  }

  private async storeCover(
    cardId: string,
    canvasId: string,
    { coverBytes, coverUrl }: Facts,
  ): Promise<string | undefined> {
    const picture = coverBytes ?? (coverUrl ? await this.download(coverUrl) : undefined);
    if (!picture) return undefined;
    const path = coverPath(cardId, picture.extension);
    await this.context.store.writeAsset(canvasId, path, picture.bytes);
    return path;
  }

  private async download(url: string): Promise<Picture | undefined> {
    const response = await this.fetcher()(url);
    if (!response.ok) return undefined;
    const bytes = new Uint8Array(await response.arrayBuffer());
    return bytes.length > 0
      ? { bytes, extension: coverExtension(response.headers.get("content-type"), url) }
      : undefined;
  }
}
