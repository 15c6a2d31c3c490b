/** Finds web addresses in text, and tells from an address alone what it points to. */
import type { LinkType } from "./card";
import { markdownTitle } from "./markdown";

const TITLE_LENGTH = { min: 2, max: 80 };

export interface LinkInfo {
  type: LinkType;
  /** The host without "www." or "m."; the whole text when it is not an address. */
  domain: string;
  playlistId?: string;
  youtubeId?: string;
  /** What the film and series database knows the title by. */
  lookupId?: string;
  titleHint?: string;
  isbn?: string;
}

type SiteInfo = Omit<LinkInfo, "domain">;

/** In the text's order, without repeats and without the punctuation of the sentence around them. */
export function findUrls(text: string): string[] {
  const urls = (text.match(/https?:\/\/[^\s<>"'`]+/gi) ?? []).map((run) => {
    const url = run.replace(/[.,;:!?)\]]+$/, "");
    return url.includes("(") && run.includes(")", url.length) ? `${url})` : url;
  });
  return [...new Set(urls)];
}

export function isUrlList(text: string): boolean {
  return text.match(/\S+/g)?.every((piece) => findUrls(piece).length === 1) ?? false;
}

export function singleUrl(text: string): string | undefined {
  const urls = /^https?:\/\/\S+$/i.test(text.trim()) ? findUrls(text) : [];
  return urls.length === 1 ? urls[0] : undefined;
}

/** The text when it is one short, plain line that could name a book, film or series. */
export function titleLike(text: string): string | undefined {
  const line = text.trim();
  const fits = line.length >= TITLE_LENGTH.min && line.length <= TITLE_LENGTH.max;
  return fits && findUrls(line).length === 0 && markdownTitle(line) === line ? line : undefined;
}

function decodedOrKept(slug: string): string {
  try {
    return decodeURIComponent(slug);
  } catch {
    return slug;
  }
}

/** A slug with a malformed escape is taken as it is. */
export function titleFromSlug(slug: string): string {
  const words = decodedOrKept(slug).split(/[-_]+/).filter(Boolean);
  return words.map((word) => word.charAt(0).toUpperCase() + word.slice(1)).join(" ");
}

const YOUTUBE_SHORT_DOMAIN = "youtu.be";

export function isYouTubeDomain(domain: string): boolean {
  return domain === "youtube.com" || domain.endsWith(".youtube.com") || domain === YOUTUBE_SHORT_DOMAIN;
}

function youTubeInfo({ pathname, searchParams }: URL, domain: string): SiteInfo {
  const playlistId = searchParams.get("list");
  if (pathname === "/playlist" && playlistId) return { type: "playlist", playlistId };
  const youtubeId =
    domain === YOUTUBE_SHORT_DOMAIN
      ? pathname.slice(1)
      : searchParams.get("v") || /^\/(?:shorts|embed|live|v)\/([^/]+)/.exec(pathname)?.[1];
  return youtubeId ? { type: "video", youtubeId } : { type: "unknown" };
}

const hinted = (type: LinkType, slug: string): SiteInfo => (slug ? { type, titleHint: titleFromSlug(slug) } : { type });
const byIsbn = (isbn: string): SiteInfo => ({ type: "book", isbn: isbn.replaceAll("-", "").toUpperCase() });

/** `info` gets the first group of `path`, or "" without one. */
const sites: [domain: RegExp, path: RegExp, info: (found: string) => SiteInfo][] = [
  [/^vimeo\.com$/, /^/, () => ({ type: "video" })],
  [/^imdb\.com$/, /^\/title\/(tt\d{6,9})(?:\/|$)/, (lookupId) => ({ type: "film", lookupId })],
  [/^trakt\.tv$/, /^\/movies\/([a-z\d-]+)(?:\/|$)/, (lookupId) => ({ type: "film", lookupId })],
  [/^trakt\.tv$/, /^\/shows\/([a-z\d-]+)(?:\/|$)/, (lookupId) => ({ type: "series", lookupId })],
  [/^themoviedb\.org$/, /^\/movie\/(\d+)(?:[-/]|$)/, (id) => ({ type: "film", lookupId: `tmdb:${id}` })],
  [/^themoviedb\.org$/, /^\/tv\/(\d+)(?:[-/]|$)/, (id) => ({ type: "series", lookupId: `tmdb:${id}` })],
  [/^letterboxd\.com$/, /^(?:\/[^/]+)?\/film\/([^/]+)/, (slug) => hinted("film", slug)],
  [/^boxd\.it$/, /^\/./, () => ({ type: "film" })],
  [
    /^goodreads\.com$/,
    /^(?:\/[a-z]{2}(?:-[a-z]{2})?)?\/book\/show\/\d+(?:[.-]([^/]+))?/i,
    (slug) => hinted("book", slug),
  ],
  [/^amazon\.(?:com|(?:com?\.)?[a-z]{2})$/, /^(?:\/[^/]+)?\/(?:dp|gp\/product)\/(\d{9}[\dX])(?:\/|$)/i, byIsbn],
  [/^openlibrary\.org$/, /^\/isbn\/([\d-]{10,17}X?|\d{9}X)(?:\.json|\/|$)/i, byIsbn],
];

function siteInfo(url: URL, domain: string): SiteInfo {
  if (isYouTubeDomain(domain)) return youTubeInfo(url, domain);
  for (const [domains, path, info] of sites) {
    const match = domains.test(domain) && path.exec(url.pathname);
    if (match) return info(match[1] ?? "");
  }
  return { type: "article" };
}

export function classifyLink(address: string): LinkInfo {
  if (!URL.canParse(address)) return { type: "unknown", domain: address };
  const url = new URL(address);
  const domain = url.hostname.replace(/^(?:www|m)\./, "");
  return { ...siteInfo(url, domain), domain };
}
