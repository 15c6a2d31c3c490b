import { type Facts, type ResolutionResult, type ResultUnit, UnsizedError } from "../../model/resolution";
import { webAddress } from "../addresses";
import { durationBasis, measured, oneLine, withoutEmpty } from "../facts";
import { failureReason } from "../failure";
import type { Fetcher } from "../web-fetch";
import { type Answer, positive, record, records } from "./answers";
import { askService, getJson, LookupFailure } from "./service";

const IDS_PER_REQUEST = 50;

function thumbnailUrl(videoId: unknown): string | undefined {
  return typeof videoId === "string"
    ? `https://i.ytimg.com/vi/${encodeURIComponent(videoId)}/hqdefault.jpg`
    : undefined;
}

function answerFacts(answer: Answer): Facts {
  return withoutEmpty({
    title: oneLine(answer.title),
    author: oneLine(answer.author),
    coverUrl: webAddress(answer.coverUrl),
    lookedUpAt: new Date().toISOString(),
  });
}

/** What YouTube tells anyone about a video: its title, channel and cover, but not its length. */
async function embedFacts(id: string, fetcher: Fetcher): Promise<Facts> {
  const query = new URLSearchParams({ url: `https://www.youtube.com/watch?v=${id}`, format: "json" });
  const reply = await getJson(`https://www.youtube.com/oembed?${query}`, fetcher).catch(() => undefined);
  const answer = record(reply?.ok && reply.body);
  return withoutEmpty({
    title: oneLine(answer.title),
    author: oneLine(answer.author_name),
    coverUrl: webAddress(answer.thumbnail_url),
  });
}

export async function resolveYouTubeVideo(id: string, fetcher: Fetcher): Promise<ResolutionResult> {
  const answer = await askService("/v1/video", { id }, fetcher).catch(async (error: unknown) => {
    const facts = await embedFacts(id, fetcher);
    throw facts.title ? new UnsizedError(failureReason(error), facts) : error;
  });
  const given = answerFacts(answer);
  const embedded = given.title && given.coverUrl ? {} : await embedFacts(id, fetcher);
  const facts: Facts = { type: "video", coverUrl: thumbnailUrl(id), ...embedded, ...given };
  return measured(facts, durationBasis(positive(answer.seconds)), "The video has no length yet");
}

/** Videos that are gone, private or without a length are missing from the map. */
export async function resolveYouTubeVideos(
  ids: readonly string[],
  fetcher: Fetcher,
): Promise<Map<string, ResolutionResult>> {
  const results = new Map<string, ResolutionResult>();
  for (let from = 0; from < ids.length; from += IDS_PER_REQUEST) {
    const { videos } = await askService("/v1/videos", { ids: ids.slice(from, from + IDS_PER_REQUEST).join() }, fetcher);
    if (!Array.isArray(videos)) throw new LookupFailure("unavailable");
    for (const video of records(videos)) {
      const basis = durationBasis(positive(video.seconds));
      if (!basis || typeof video.id !== "string") continue;
      results.set(video.id, { type: "video", coverUrl: thumbnailUrl(video.id), ...answerFacts(video), basis });
    }
  }
  return results;
}

export async function resolveYouTubePlaylist(id: string, fetcher: Fetcher): Promise<ResolutionResult> {
  const answer = await askService("/v1/playlist", { id }, fetcher);
  const videos = records(answer.videos).filter((video) => positive(video.seconds));
  const units: ResultUnit[] = videos.map((video, index) => ({
    title: oneLine(video.title) ?? `Video ${index + 1}`,
    basis: { measure: "duration", seconds: Number(video.seconds) },
  }));
  const seconds = videos.reduce((sum, video) => sum + Number(video.seconds), 0);
  const facts: Facts = { type: "playlist", coverUrl: thumbnailUrl(videos[0]?.id), ...answerFacts(answer), units };
  return measured(facts, durationBasis(seconds), "The playlist has no videos we can see");
}
