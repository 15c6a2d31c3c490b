import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import { json, type LoopbackServer } from "../../../tests/support/loopback-server";
import { failure, startStandInService } from "../../../tests/support/stand-in-service";
import { classifyLink } from "../../model/links";
import { failureReason } from "../failure";
import { resolveLink } from "../resolve-link";
import type { Fetcher } from "../web-fetch";
import { lookUpDetails } from "./details";
import { searchTitles, titleLinkCard } from "./title-search";
import { resolveYouTubePlaylist, resolveYouTubeVideos } from "./youtube";

let service: LoopbackServer;

/** Other hosts are served by the stand-in too, under their name as the first segment. */
const fetcher: Fetcher = (url, options) => fetch(url.replace("https://", `${service.url}/`), options);
const resolve = (url: string) => resolveLink(url, classifyLink(url), fetcher);
const configure = (serviceUrl: string, traktKey = "") =>
  vi.stubGlobal("__SHELL__", { settings: { serviceUrl, traktKey } });
const minutes = (count: number) => ({ measure: "duration", seconds: count * 60 });

beforeEach(async () => {
  service = await startStandInService();
  configure(service.url);
});
afterEach(() => service.close());

test.each([
  ["https://youtu.be/knots000001", { type: "video", author: "Harbour School", basis: minutes(15) }],
  ["https://www.youtube.com/playlist?list=PLknots", { basis: minutes(60), units: [{}, { title: "Splicing a rope" }] }],
  ["https://www.imdb.com/title/tt0000011/", { type: "film", author: "Ines Varga", year: 1961, basis: minutes(90) }],
  ["https://www.themoviedb.org/movie/110-salt", { ids: { imdb: "tt0000011" }, details: { genres: ["Drama"] } }],
  ["https://letterboxd.com/film/the-salt-road-2019/", { year: 2019, basis: minutes(150) }],
  [
    "https://www.imdb.com/title/tt0000021/",
    {
      type: "series",
      basis: minutes(180),
      units: [{}, { title: "S1E2 The Count", basis: minutes(45) }, { section: "Season 2" }],
    },
  ],
  ["https://www.amazon.com/dp/000000001X", { type: "book", basis: { measure: "pages", count: 240 } }],
  ["https://www.goodreads.com/book/show/7-a-history-of-salt", { ids: { isbn13: "9780000000019" } }],
])("measures %s", async (url, expected) => expect(await resolve(url)).toMatchObject(expected));

test.each([
  ["https://vimeo.com/1", { message: "Only YouTube videos are supported so far" }],
  ["https://youtu.be/gone0000001", { name: "LookupFailure", code: "not_found", status: 404, retryable: false }],
  ["https://youtu.be/live0000001", { name: "UnsizedError", facts: { title: "The harbour, live" } }],
  ["https://www.youtube.com/playlist?list=PLempty", { message: "The playlist has no videos we can see" }],
  ["https://trakt.tv/movies/salt-unfinished", { name: "UnsizedError", facts: { year: 2031 } }],
])("cannot measure %s", (url, expected) => expect(resolve(url)).rejects.toMatchObject(expected));

test("trouble on the way is never taken for an answer about the item", async () => {
  const playlist = (using = fetcher) => resolveYouTubePlaylist("PLknots", using).catch((error) => error);
  for (const reply of [failure("rate_limited"), { status: 404, body: "<h1>proxy</h1>" }, { body: "<h1>log in</h1>" }]) {
    service.routes["/v1/playlist"] = () => reply;
    expect(await playlist()).toMatchObject({ name: "LookupFailure", retryable: true });
  }
  expect(await playlist(() => Promise.reject(new TypeError("refused")))).toMatchObject({ retryable: true });
  expect(failureReason(await playlist(() => Promise.reject(new DOMException("", "TimeoutError"))))).toBe("Timed out");
});

test("without settings a lookup fails at once, and a video still gets its title and cover from YouTube", async () => {
  configure("");
  const reason = "Lookups aren't set up in this copy of Brindle";
  await expect(resolve("https://trakt.tv/shows/salt-marsh")).rejects.toThrow(reason);
  await expect(lookUpDetails({ kind: "film", id: "11" }, fetcher)).rejects.toThrow(reason);
  expect(service.requests).toEqual([]);

  service.routes["/www.youtube.com/oembed"] = () =>
    json({ title: "Knots", thumbnail_url: "https://i.ytimg.com/k.jpg" });
  await expect(resolve("https://youtu.be/knots000001")).rejects.toMatchObject({
    message: reason,
    facts: { title: "Knots", coverUrl: "https://i.ytimg.com/k.jpg" },
  });
});

test("videos are asked fifty at a time, and fail as a whole", async () => {
  const ids = ["knots000001", ...Array.from({ length: 99 }, (_, n) => `gone${n}`), "knots000002"];
  expect([...(await resolveYouTubeVideos(ids, fetcher)).keys()]).toEqual(["knots000001", "knots000002"]);
  expect(service.requests).toHaveLength(3);
  service.routes["/v1/videos"] = () => json({});
  await expect(resolveYouTubeVideos(ids, fetcher)).rejects.toMatchObject({ retryable: true });
});

test("details end the asking only when the refusal is final", async () => {
  const book = (value: string) => lookUpDetails({ kind: "book", by: "work", value }, fetcher);
  expect(await book("OL101W")).toMatchObject({ year: 1998, details: { synopsis: "From the pan to the table." } });
  expect(await lookUpDetails({ kind: "film", id: "tt9" }, fetcher)).toEqual({ details: { kind: "film" } });
  await expect(book("OL9W")).rejects.toMatchObject({ code: "not_found" });
  service.routes["/v1/book/about"] = () => failure("bad_request");
  expect(await book("OL9W")).toEqual({ details: { kind: "book" } });
});

test("a search interleaves the kinds, outlives one that fails, and its picks make cards", async () => {
  expect(await searchTitles(" s ", fetcher)).toEqual([]);
  const picks = await searchTitles("salt", fetcher);
  expect(picks.map(({ item }) => item.kind)).toEqual(["book", "film", "series", "book", "film", "film"]);
  expect(await picks[2]?.resolve(fetcher)).toMatchObject({ title: "Salt Marsh", basis: minutes(180) });
  expect(picks.slice(0, 2).map(({ item }) => titleLinkCard(item, { x: 0, y: 0 }).source)).toEqual([
    { kind: "link", type: "book", domain: "openlibrary.org", url: "https://openlibrary.org/works/OL101W" },
    { kind: "link", type: "film", domain: "trakt.tv", url: "https://trakt.tv/movies/the-salt-road-1961" },
  ]);
  service.routes["/v1/film/search"] = () => failure("unavailable");
  expect(await searchTitles("salt", fetcher, ["film", "series"])).toHaveLength(1);
  await expect(searchTitles("salt", fetcher, ["film"])).rejects.toMatchObject({ code: "unavailable" });
});

describe("with a Trakt key", () => {
  test("a series is asked of Trakt, and counts neither specials nor episodes still to come", async () => {
    configure("", "the-key");
    const aired = "2012-01-01T00:00:00.000Z";
    const show = { title: "Salt Marsh", ids: { trakt: 21, tmdb: null }, runtime: 45, status: "returning series" };
    Object.assign(service.routes, {
      "/api.trakt.tv/search/tmdb/210": () => json([{ type: "show", show }]),
      "/api.trakt.tv/shows/21": () => json({ ...show, images: { poster: ["media.trakt.tv/p.webp"] } }),
      "/api.trakt.tv/shows/21/people": () => json({ crew: { "created by": [{ person: { name: "Mara Quill" } }] } }),
      "/api.trakt.tv/shows/21/seasons": () =>
        json([
          { number: 0, episodes: [{ number: 1, runtime: 5, first_aired: aired }] },
          {
            number: 1,
            episodes: [
              { number: 1, runtime: 60, first_aired: aired },
              { number: 2, first_aired: aired },
            ],
          },
          { number: 2, episodes: [{ number: 1, runtime: 60, first_aired: null }] },
        ]),
    });
    expect(await resolve("https://www.themoviedb.org/tv/210")).toMatchObject({
      author: "Mara Quill",
      basis: minutes(105),
      coverUrl: "https://media.trakt.tv/p.webp",
      details: { kind: "series", status: "Returning series" },
    });
    for (const { headers } of service.requests) {
      expect(headers).toMatchObject({ "trakt-api-key": "the-key", "trakt-api-version": "2" });
    }
  });
});
