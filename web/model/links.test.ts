import { expect, test } from "vitest";
import { classifyLink, findUrls } from "./links";

test("addresses lose the sentence's punctuation", () =>
  expect(findUrls("https://a.test/x_(y), http://b.test. (http://b.test)")).toEqual([
    "https://a.test/x_(y)",
    "http://b.test",
  ]));

test.each([
  ["youtu.be/", { type: "unknown" }],
  ["m.youtube.com/playlist?v=abc", { type: "video", youtubeId: "abc", domain: "youtube.com" }],
  ["notyoutube.com/watch?v=abc", { type: "article" }],
  ["www.themoviedb.org/tv/12-x", { type: "series", lookupId: "tmdb:12" }],
  ["letterboxd.com/me/film/the-third-man/", { type: "film", titleHint: "The Third Man" }],
  ["goodreads.com/book/show/1.100%_true", { type: "book", titleHint: "100% True" }],
  ["amazon.co.uk/A/dp/012345678x", { type: "book", isbn: "012345678X" }],
])("classifies %s", (address, info) => expect(classifyLink(`https://${address}`)).toMatchObject(info));
