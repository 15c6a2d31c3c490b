import type { TitleItem } from "../../agent/plan";
import { pickPlanTitle, planTitleQuery } from "../../agent/plan-cards";
import { failureReason } from "../../content/failure";
import { searchTitles, titleLinkCard } from "../../content/lookup/title-search";
import { resolveFile } from "../../content/resolve-file";
import { resolveLink } from "../../content/resolve-link";
import type { Fetcher } from "../../content/web-fetch";
import type { Card } from "../../model/card";
import { readablePath } from "../../model/card-open";
import { applyResolution, markFailed, markFailedWithFacts } from "../../model/estimates";
import { classifyLink } from "../../model/links";
import { type ResolutionResult, UnsizedError } from "../../model/resolution";
import type { CardUpdates } from "./card-updates";
import { type CaptureContext, liveCard, ORIGIN } from "./context";
import type { Landing } from "./landing";
import type { BackgroundLookups } from "./lookups";

/** Takes pending cards to their measure, or to the reason why they have none. */
export class Measuring {
  private readonly underWay = new Set<string>();

  constructor(
    private readonly context: CaptureContext,
    private readonly landing: Landing,
    private readonly updates: CardUpdates,
    private readonly lookups: BackgroundLookups,
    private readonly fetcher: () => Fetcher,
  ) {}

  /** Runs in the background; whatever goes wrong ends on the card or in the error report. */
  finish(card: Card, canvasId: string, resolve: (fetcher: Fetcher) => Promise<ResolutionResult>): void {
    const { app, reportError } = this.context;
    this.underWay.add(card.id);
    app.setResolving(card.id, true);
    Promise.resolve(this.fetcher())
      .then(resolve)
      .finally(() => app.setResolving(card.id, false))
      .then(
        (result) => this.succeed(card, canvasId, result),
        (error) => this.fail(card, canvasId, error),
      )
      .catch(reportError)
      .finally(() => {
        this.underWay.delete(card.id);
        this.landing.forget(card.id);
      });
  }

  link(card: Card, canvasId: string, url: string): void {
    this.finish(card, canvasId, (fetcher) => resolveLink(url, classifyLink(url), fetcher));
  }

  findTitle(card: Card, canvasId: string, item: TitleItem): void {
    this.finish(card, canvasId, async (fetcher) => {
      const pick = pickPlanTitle(await searchTitles(planTitleQuery(item), fetcher, [item.type]), item);
      if (!pick) throw new Error(`No ${item.type} was found by this title`);
      const { source } = titleLinkCard(pick.item, ORIGIN);
      await this.updates.apply(card.id, canvasId, (present) => ({ ...present, source }));
      return pick.resolve(fetcher);
    });
  }

  /** A card whose measuring was cut short (by a quit, or by being deleted) would otherwise wait for ever. */
  resume(card: Card, canvasId: string): void {
    const { source, type, title } = card;
    if (card.estimate.kind !== "pending" || this.underWay.has(card.id)) return;
    if (source.kind === "link") this.link(card, canvasId, source.url);
    else if (source.kind === "file") {
      this.finish(card, canvasId, async () => {
        await this.context.whenLoaded();
        const bytes = await this.context.store.readAsset(canvasId, source.assetPath);
        if (!bytes) throw new Error("The file is missing");
        return resolveFile(new Blob([bytes as Uint8Array<ArrayBuffer>]), source.type);
      });
    } else if (type === "book" || type === "film" || type === "series") {
      this.findTitle(card, canvasId, { kind: "title", type, title });
    }
  }

  private async succeed(card: Card, canvasId: string, answer: ResolutionResult): Promise<void> {
    const result = await this.storeText(card, canvasId, answer);
    await this.updates.apply(
      card.id,
      canvasId,
      (present) => applyResolution(present, result, this.context.rates()),
      (measured) => this.landing.grow(measured),
    );
    await this.updates.setCover(card.id, canvasId, result);
    const present = liveCard(this.context, canvasId, card.id);
    if (present) await this.lookups.fillDetails(canvasId, [present]);
  }

  private async fail(card: Card, canvasId: string, error: unknown): Promise<void> {
    const reason = failureReason(error);
    const facts = error instanceof UnsizedError ? error.facts : undefined;
    await this.updates.apply(card.id, canvasId, (present) =>
      facts ? markFailedWithFacts(present, facts, reason) : markFailed(present, reason),
    );
    if (facts) await this.updates.setCover(card.id, canvasId, facts);
  }

  /** Answers the result with the path of its stored page. The measure holds even when nothing could be stored. */
  private async storeText(card: Card, canvasId: string, result: ResolutionResult): Promise<ResolutionResult> {
    const { store, reportError } = this.context;
    try {
      if (result.page)
        return { ...result, pagePath: await store.writePage(canvasId, result.title || card.title, result.page) };
      if (result.text && !readablePath(card)) await store.writeText(canvasId, card.id, result.text);
    } catch (error) {
      reportError(error);
    }
    return result;
  }
}
