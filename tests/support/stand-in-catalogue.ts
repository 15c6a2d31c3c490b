/** What the stand-in service knows, in the shapes of docs/service.md. The titles are made up. */

export const videos = [
  { id: "knots000001", title: "Six knots worth knowing", author: "Harbour School", seconds: 900 },
  { id: "knots000002", title: "Splicing a rope", author: "Harbour School", seconds: 2700 },
  { id: "live0000001", title: "The harbour, live", author: "Harbour School" },
];

export const playlists = [
  { id: "PLknots", title: "Ropework", author: "Harbour School", videos },
  { id: "PLempty", title: "Nothing yet", videos: [] },
];

export const films = [
  {
    ids: { trakt: 11, slug: "the-salt-road-1961", imdb: "tt0000011", tmdb: 110 },
    title: "The Salt Road",
    year: 1961,
    minutes: 90,
    synopsis: "Two carters cross a dry sea.",
    genres: ["Drama"],
    directors: ["Ines Varga"],
    cast: ["Tomas Reel", "Ada Finch"],
  },
  { ids: { trakt: 12, slug: "the-salt-road-2019" }, title: "The Salt Road", year: 2019, minutes: 150 },
  { ids: { trakt: 13, slug: "salt-unfinished" }, title: "Salt, Unfinished", year: 2031 },
];

export const shows = [
  {
    ids: { trakt: 21, slug: "salt-marsh", imdb: "tt0000021" },
    title: "Salt Marsh",
    year: 2012,
    minutes: 45,
    episodeCount: 3,
    synopsis: "A warden counts birds.",
    network: "Channel Nine",
    status: "Ended",
    creators: ["Mara Quill"],
    episodes: [
      { season: 1, number: 1, title: "Low Water", minutes: 60 },
      { season: 1, number: 2, title: "The Count" },
      { season: 2, number: 1, title: "Spring Tide", minutes: 75 },
    ],
  },
];

export const books = [
  {
    work: "OL101W",
    title: "A History of Salt",
    authors: ["Petra Lund"],
    year: 1998,
    pages: 240,
    isbn13: "9780000000019",
    isbn10: "000000001X",
    synopsis: "From the pan to the table.",
    genres: ["History"],
  },
  { work: "OL102W", title: "Salt Notes", authors: ["Omar Dace", "Lin Wei", "Jo March"] },
];
