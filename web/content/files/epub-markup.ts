/** Reading the XML files of a book, and the references between them. */

import { markedEncoding } from "./bytes";
import type { ZipArchive } from "./zip";

const LARGEST_MARKUP_BYTES = 16 * 2 ** 20;

/** A file of the book by its path in the archive, and an element in it by its id. */
export interface BookPlace {
  path: string;
  fragment?: string;
}

function decode(bytes: Uint8Array): string {
  const declared = /^<\?xml[^>]*encoding=["']([\w-]+)/.exec(String.fromCharCode(...bytes.subarray(0, 100)))?.[1];
  try {
    return new TextDecoder(declared && !/^utf/i.test(declared) ? declared : markedEncoding(bytes)).decode(bytes);
  } catch {
    return new TextDecoder().decode(bytes);
  }
}

/**
 * An inert document: it runs no script and loads nothing, but is not fit to show until it has been sanitised. Many books
 * are not well-formed XML, and are read as HTML instead.
 */
export async function readMarkup(zip: ZipArchive, path: string): Promise<Document | undefined> {
  const bytes = await zip.read(path, LARGEST_MARKUP_BYTES);
  if (!bytes) return undefined;
  const text = decode(bytes).trimStart();
  const xml = new DOMParser().parseFromString(text, "application/xhtml+xml");
  if (!xml.querySelector("parsererror")) return xml;
  // In HTML these elements cannot close themselves, and would swallow the rest of the file.
  return new DOMParser().parseFromString(text.replace(/<(title|script|style)\b[^<>]*\/>/gi, ""), "text/html");
}

/** By local name, whatever its prefix or letter case and whichever way the file was parsed. */
export function isNamed(element: Element, name: string): boolean {
  return element.localName.replace(/^.*:/, "").toLowerCase() === name;
}

export function descendants(root: Document | Element | undefined, name: string): Element[] {
  return [...(root?.querySelectorAll("*") ?? [])].filter((element) => isNamed(element, name));
}

export function hasToken(element: Element, attribute: string, token: string): boolean {
  return (element.getAttribute(attribute) ?? "").split(/\s+/).includes(token);
}

function percentDecoded(text: string): string {
  try {
    return decodeURIComponent(text);
  } catch {
    return text;
  }
}

const BOOK_ROOT = "book://archive/";

/** Where a reference in the file at `from` leads; nothing when that is outside the book. */
export function bookPlace(reference: string | null | undefined, from: string): BookPlace | undefined {
  if (!reference) return undefined;
  const url = URL.parse(reference, BOOK_ROOT + from.split("/").map(encodeURIComponent).join("/"));
  if (!url?.href.startsWith(BOOK_ROOT)) return undefined;
  return { path: percentDecoded(url.pathname.slice(1)), fragment: percentDecoded(url.hash.slice(1)) || undefined };
}
