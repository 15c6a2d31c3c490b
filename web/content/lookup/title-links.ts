/** Links to a film, a series or a book on a catalogue site. */

import { classifyLink, type LinkInfo } from "../../model/links";
import type { ResolutionResult } from "../../model/resolution";
import { oneLine } from "../facts";
import { bodyWithin, type Fetcher } from "../web-fetch";
import { bookResult, findBook } from "./books";
import { screenCatalogue, screenResult } from "./screen";
import { type ScreenCatalogue, type ScreenKind, type ScreenTitle, screenId } from "./screen-title";
import { failedWith, LookupFailure } from "./service";

const LARGEST_PAGE_BYTES = 8 * 2 ** 20;

/** A short or numeric link names its title only in the address it leads to, or on the page there. */
async function titleBehind(url: string, fetcher: Fetcher): Promise<string> {
  const response = await fetcher(url).catch(() => undefined);
  const body = response && (await bodyWithin(response, LARGEST_PAGE_BYTES));
  if (!response || !body) throw new Error("The page couldn't be loaded");
  const page = new DOMParser().parseFromString(new TextDecoder().decode(body), "text/html");
  const stated = page.querySelector("meta[property='og:title']")?.getAttribute("content");
  const title = classifyLink(response.url).titleHint ?? oneLine(stated);
  if (!title) throw new Error("The page doesn't name a title");
  return title;
}

/** A year at the end tells remakes apart ("Dune 2021"), unless it belongs to the title ("Blade Runner 2049"). */
async function bestMatch(catalogue: ScreenCatalogue, kind: ScreenKind, hint: string): Promise<string> {
  const [, title, year] = /^(.+) \(?(\d{4})\)?$/.exec(hint) ?? [];
  const ofThatYear = title && (await catalogue.search(kind, title)).find((match) => match.year === Number(year));
  const match = ofThatYear || (await catalogue.search(kind, hint))[0];
  const id = match && screenId(match.ids);
  if (!id) throw new LookupFailure("not_found", 404, `No ${kind} was found by this title`);
  return id;
}

/** An IMDb address does not say whether it is a film's or a series'. */
async function findEither(catalogue: ScreenCatalogue, kind: ScreenKind, id: string): Promise<ScreenTitle> {
  try {
    return await catalogue.find(kind, id);
  } catch (error) {
    if (kind === "film" && /^tt\d+$/.test(id) && failedWith(error, "not_found")) return catalogue.find("series", id);
    throw error;
  }
}

export async function resolveScreenLink(url: string, link: LinkInfo, fetcher: Fetcher): Promise<ResolutionResult> {
  const kind = link.type === "series" ? "series" : "film";
  const catalogue = screenCatalogue(fetcher);
  const id = link.lookupId ?? (await bestMatch(catalogue, kind, link.titleHint ?? (await titleBehind(url, fetcher))));
  return screenResult(await findEither(catalogue, kind, id));
}

export async function resolveBookLink(url: string, link: LinkInfo, fetcher: Fetcher): Promise<ResolutionResult> {
  if (link.isbn) return bookResult(await findBook("isbn", link.isbn, fetcher));
  return bookResult(await findBook("q", link.titleHint ?? (await titleBehind(url, fetcher)), fetcher));
}
