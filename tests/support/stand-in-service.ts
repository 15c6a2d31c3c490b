/** A loopback server that follows docs/service.md. Give its `url` to the program as BRINDLE_SERVICE_URL. */

import {
  json,
  type LoopbackServer,
  type Reply,
  type Routes,
  type SeenRequest,
  startLoopbackServer,
} from "./loopback-server";
import { png } from "./sample-files";
import { books, films, playlists, shows, videos } from "./stand-in-catalogue";

const STATUSES = { bad_request: 400, not_found: 404, unsized: 422, rate_limited: 429, unavailable: 503 };
const MOST_VIDEO_IDS = 50;

export const failure = (code: keyof typeof STATUSES): Reply => json({ error: { code } }, STATUSES[code]);

const parameter = ({ url }: SeenRequest, name: string) => url.searchParams.get(name) ?? "";
const covered = (item: object, { url }: SeenRequest) => ({ ...item, coverUrl: `${url.origin}/cover.png` });
const found = (item: object | undefined, request: SeenRequest) =>
  item ? json(covered(item, request)) : failure("not_found");

function matching<Item extends { title: string; authors?: string[] }>(items: Item[], request: SeenRequest): Item[] {
  const words = parameter(request, "q").toLowerCase().split(" ");
  const holds = (item: Item, word: string) => `${item.title} ${item.authors ?? ""}`.toLowerCase().includes(word);
  return items.filter((item) => words.every((word) => word && holds(item, word)));
}

function search(items: { title: string }[], request: SeenRequest): Reply {
  return json({ results: matching(items, request).map((item) => covered({ ...item, episodes: undefined }, request)) });
}

function screenTitle(
  items: { ids: { trakt: number; slug: string; imdb?: string; tmdb?: number } }[],
  request: SeenRequest,
): Reply {
  const id = decodeURIComponent(request.url.pathname.split("/").pop() ?? "");
  const item = items.find(({ ids }) => [String(ids.trakt), ids.slug, ids.imdb, `tmdb:${ids.tmdb}`].includes(id));
  return found(item, request);
}

function book(request: SeenRequest): Reply {
  const [work, isbn] = [parameter(request, "work"), parameter(request, "isbn")];
  const known = books.find((item) => item.work === work || item.isbn13 === isbn || item.isbn10 === isbn);
  return found(known ?? matching(books, request)[0], request);
}

const byId = (items: { id: string }[], request: SeenRequest) =>
  found(
    items.find(({ id }) => id === parameter(request, "id")),
    request,
  );

/** Takes a JSON body; the test finds it among the server's `requests`. */
function posted({ method, body }: SeenRequest): Reply {
  try {
    if (method === "POST" && typeof JSON.parse(body) === "object") return json({});
  } catch {}
  return failure("bad_request");
}

function lookupRoutes(): Routes {
  return {
    "/cover.png": () => ({ type: "image/png", body: png(40, 60) }),
    "/v1/video": (request) => byId(videos, request),
    "/v1/videos"(request) {
      const ids = parameter(request, "ids").split(",");
      if (ids.length > MOST_VIDEO_IDS) return failure("bad_request");
      return json({ videos: videos.filter(({ id }) => ids.includes(id)).map((video) => covered(video, request)) });
    },
    "/v1/playlist": (request) => byId(playlists, request),
    "/v1/film/search": (request) => search(films, request),
    "/v1/show/search": (request) => search(shows, request),
    "/v1/film/*": (request) => screenTitle(films, request),
    "/v1/show/*": (request) => screenTitle(shows, request),
    "/v1/book": book,
    "/v1/book/about": book,
    "/v1/book/search": (request) => search(books, request),
    "/v1/feedback": posted,
    "/v1/usage": posted,
  };
}

/** `routes` add to the service's own, or take their place. */
export function startStandInService(routes: Routes = {}): Promise<LoopbackServer> {
  return startLoopbackServer({ ...lookupRoutes(), ...routes });
}
