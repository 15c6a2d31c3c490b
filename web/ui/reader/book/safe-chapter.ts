/**
 * A chapter made fit to stand in our own page. Only text structure passes: no script, style, class, id, form, frame or
 * address, so a book can neither act nor load anything, nor dress up as the interface.
 */

import DOMPurify from "dompurify";
import { descendants, isNamed } from "../../../content/files/epub-markup";

const TAGS =
  `a abbr address article aside b bdi bdo big blockquote br caption center cite code col colgroup dd del dfn div
  dl dt em figcaption figure footer h1 h2 h3 h4 h5 h6 header hgroup hr i img ins kbd li mark nav ol p pre q rb rt ruby s
  samp section small span strike strong sub sup table tbody td tfoot th thead time tr tt u ul var wbr
  math mfrac mi mn mo mover mroot mrow msqrt msub msubsup msup mtable mtd mtext mtr munder munderover`.split(/\s+/);
const ATTRIBUTES = ["alt", "colspan", "rowspan", "dir", "lang", "start", "reversed", "value", "type", "display"];
/** Elements that are dropped with all that they hold. */
const UNSHOWN =
  `script style title head template noscript iframe rp annotation annotation-xml select textarea button svg
  noembed noframes xmp plaintext`.split(/\s+/);

/** What the book's own references become. Nothing in the engine acts on these. */
export const REFERENCES = {
  anchor: "data-anchor",
  link: "data-link",
  picture: "data-picture",
  drawing: "data-drawing",
};

const XHTML = "http://www.w3.org/1999/xhtml";
const XLINK = "http://www.w3.org/1999/xlink";

/** An SVG that only frames a picture, as covers do, is that picture. Any other is shown as an image, where it is inert. */
function asImage(svg: Element): Element {
  const image = svg.ownerDocument.createElementNS(XHTML, "img");
  const [framed] = descendants(svg, "image");
  const reference = framed?.getAttributeNS(XLINK, "href") ?? framed?.getAttribute("href");
  if (reference) image.setAttribute(REFERENCES.picture, reference);
  else image.setAttribute(REFERENCES.drawing, encodeURIComponent(new XMLSerializer().serializeToString(svg)));
  if (svg.id) image.id = svg.id;
  return image;
}

function disarmReferences(element: Element): void {
  const keep = (name: string, value: string | null) => value && element.setAttribute(name, value);
  const isLink = isNamed(element, "a");
  keep(REFERENCES.anchor, element.getAttribute("id") ?? (isLink ? element.getAttribute("name") : null));
  if (isLink) keep(REFERENCES.link, element.getAttribute("href"));
  if (isNamed(element, "img")) keep(REFERENCES.picture, element.getAttribute("src"));
  for (const child of element.childNodes) {
    // HTML has no such sections, and would read their text as a comment.
    if (child.nodeType === Node.CDATA_SECTION_NODE) child.replaceWith(child.textContent ?? "");
  }
}

/** Changes `page`, which must be an inert document. */
export function safeChapter(page: Document): DocumentFragment {
  const body = descendants(page, "body")[0] ?? page.documentElement;
  const holder = page.createElementNS(XHTML, "div");
  for (const name of ["dir", "lang"]) {
    const value = body.getAttribute(name) ?? page.documentElement.getAttribute(name);
    if (value) holder.setAttribute(name, value);
  }
  for (const child of body === page.documentElement ? [body] : [...body.childNodes]) holder.append(child);
  for (const hidden of holder.querySelectorAll("[hidden]")) hidden.remove();
  for (const svg of descendants(holder, "svg")) if (holder.contains(svg)) svg.replaceWith(asImage(svg));
  for (const element of [holder, ...holder.querySelectorAll("*")]) disarmReferences(element);

  const safe = DOMPurify.sanitize(new XMLSerializer().serializeToString(holder), {
    ALLOWED_TAGS: TAGS,
    ALLOWED_ATTR: [...ATTRIBUTES, ...Object.values(REFERENCES)],
    ADD_URI_SAFE_ATTR: Object.values(REFERENCES),
    FORBID_CONTENTS: UNSHOWN,
    ALLOW_DATA_ATTR: false,
    ALLOW_ARIA_ATTR: false,
    RETURN_DOM_FRAGMENT: true,
  });
  return safe ?? new DocumentFragment();
}
