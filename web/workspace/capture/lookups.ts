import { lookUpDetails } from "../../content/lookup/details";
import { LookupFailure } from "../../content/lookup/service";
import { resolveYouTubePlaylist, resolveYouTubeVideos } from "../../content/lookup/youtube";
import { applyYouTubeAnswer, markLookedUp, youTubeRecheck } from "../../content/lookup/youtube-cards";
import type { Fetcher } from "../../content/web-fetch";
import type { Card } from "../../model/card";
import type { ResolutionResult } from "../../model/resolution";
import { detailsQuery } from "../../model/source-cards";
import type { CardUpdates } from "./card-updates";
import type { CaptureContext } from "./context";

/** Asks the lookup service about cards that are already measured. Each run stops when its canvas is left. */
export class BackgroundLookups {
  constructor(
    private readonly context: Pick<CaptureContext, "currentCanvasId" | "rates">,
    private readonly updates: CardUpdates,
    private readonly fetcher: () => Fetcher,
  ) {}

  async fillDetails(canvasId: string, cards: readonly Card[]): Promise<void> {
    for (const card of cards) {
      const query = detailsQuery(card);
      if (!query) continue;
      const answer = await lookUpDetails(query, this.fetcher()).catch(() => undefined);
      if (this.hasLeft(canvasId)) return;
      if (!answer) continue;
      await this.updates.apply(card.id, canvasId, (present) => {
        if (present.source.kind !== "link") return present;
        return {
          ...present,
          source: { ...present.source, details: answer.details, year: present.source.year ?? answer.year },
        };
      });
    }
  }

  async refreshYouTube(canvasId: string, cards: readonly Card[]): Promise<void> {
    const now = new Date();
    const due = cards.flatMap((card) => {
      const recheck = youTubeRecheck(card, now);
      return recheck ? [{ card, ...recheck }] : [];
    });
    await this.refreshVideos(
      canvasId,
      due.filter(({ kind }) => kind === "video"),
    );
    for (const { card, id } of due.filter(({ kind }) => kind === "playlist")) {
      if (this.hasLeft(canvasId)) return;
      try {
        await this.takeYouTubeAnswer(card, canvasId, await resolveYouTubePlaylist(id, this.fetcher()));
      } catch (error) {
        if (error instanceof LookupFailure && !error.retryable) await this.takeYouTubeAnswer(card, canvasId, undefined);
      }
    }
  }

  private async refreshVideos(canvasId: string, videos: { card: Card; id: string }[]): Promise<void> {
    if (videos.length === 0) return;
    const answers = await resolveYouTubeVideos([...new Set(videos.map(({ id }) => id))], this.fetcher()).catch(
      () => undefined,
    );
    if (!answers) return;
    for (const { card, id } of videos) await this.takeYouTubeAnswer(card, canvasId, answers.get(id));
  }

  /** No answer means that the video or playlist is gone: the card stays as it is, and is not asked about for a while. */
  private async takeYouTubeAnswer(card: Card, canvasId: string, answer: ResolutionResult | undefined): Promise<void> {
    if (this.hasLeft(canvasId)) return;
    const now = new Date();
    await this.updates.apply(card.id, canvasId, (present) =>
      answer ? applyYouTubeAnswer(present, answer, this.context.rates(), now) : markLookedUp(present, now),
    );
    const knownCoverUrl = card.source.kind === "link" ? card.source.coverUrl : undefined;
    if (answer && (!card.cover || answer.coverUrl !== knownCoverUrl))
      await this.updates.setCover(card.id, canvasId, answer);
  }

  private hasLeft(canvasId: string): boolean {
    return this.context.currentCanvasId() !== canvasId;
  }
}
