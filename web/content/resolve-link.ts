import type { LinkInfo } from "../model/links";
import type { ResolutionResult } from "../model/resolution";
import { resolveBookLink, resolveScreenLink } from "./lookup/title-links";
import { resolveYouTubePlaylist, resolveYouTubeVideo } from "./lookup/youtube";
import type { Fetcher } from "./web-fetch";

/** Works out what an address points to and how long that takes. */
export async function resolveLink(url: string, link: LinkInfo, fetcher: Fetcher): Promise<ResolutionResult> {
  switch (link.type) {
    case "video":
      if (!link.youtubeId) throw new Error("Only YouTube videos are supported so far");
      return resolveYouTubeVideo(link.youtubeId, fetcher);
    case "playlist":
      if (!link.playlistId) throw new Error("Only YouTube playlists are supported so far");
      return resolveYouTubePlaylist(link.playlistId, fetcher);
    case "film":
    case "series":
      return resolveScreenLink(url, link, fetcher);
    case "book":
      return resolveBookLink(url, link, fetcher);
    case "podcast":
      throw new Error("Podcasts are not supported yet");
    case "article":
    case "unknown":
      return (await import("./article/resolve-article")).resolveArticle(url, fetcher);
  }
}
