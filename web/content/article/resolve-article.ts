import { PageWithoutTextError, type ResolutionResult } from "../../model/resolution";
import { isShell } from "../../shell/bridge";
import { type CapturedPage, capturePage } from "../../shell/capture";
import { domText } from "../dom-text";
import { withoutEmpty } from "../facts";
import { takingTurns } from "../turns";
import type { Fetcher } from "../web-fetch";
import { countWords } from "../words";
import { extractArticle } from "./extract";
import { articleMarkdown } from "./markdown";
import { storePictures } from "./page-pictures";

/** Each capture is a web process of its own, and a pasted list may hold dozens of addresses. */
const inTurn = takingTurns(3);
/** Less than this is a notice such as "Loading…" or "Please enable cookies", not something to read. */
const FEWEST_WORDS = 10;

async function loadPage(url: string, fetcher: Fetcher): Promise<CapturedPage> {
  if (isShell()) return capturePage(url).catch((reason: unknown) => Promise.reject(new Error(String(reason))));
  const response = await fetcher(url);
  if (!response.ok) throw new Error(`The site answered with error ${response.status}`);
  return { url: response.url || url, html: await response.text() };
}

/** Captures a page and answers its article as Markdown with the pictures, so that it reads offline. */
export async function resolveArticle(url: string, fetcher: Fetcher): Promise<ResolutionResult> {
  const { facts, content, address } = extractArticle(await inTurn(() => loadPage(url, fetcher)));
  const count = countWords(domText(content).text);
  if (count < FEWEST_WORDS) throw new PageWithoutTextError(facts);
  const images = await storePictures(content, fetcher);
  const page = { markdown: await articleMarkdown(content, facts.title, address), images };
  return withoutEmpty<ResolutionResult>({ ...facts, type: "article", basis: { measure: "words", count }, page });
}
