/**
 * Pages of manuals. Readability looks for one run of prose, so of a page in many sections it drops the tables, notes and
 * listings, and at times all but one section. Such a page says itself where its text is.
 */

import { webAddress } from "../addresses";

const HEADING = ":is(h1, h2, h3, h4, h5, h6)";
/** As DocBook, Sphinx, Asciidoctor and Texinfo write them. */
const SECTION = "section[id], div:is(.section, .sect1, .chapter, .section-level-extent)";
const UNREAD = "nav, form, button, script, style, noscript, [hidden], .headerlink, .navheader, .navfooter";
const FEWEST_SECTIONS = 3;
/** Of the text around them. Less means that they are the furniture beside an article. */
const LEAST_SECTION_SHARE = 0.7;
/** More means that they are lists of other pages. */
const MOST_LINK_SHARE = 0.4;

function letters(elements: Iterable<Element>): number {
  return [...elements].reduce((sum, element) => sum + (element.textContent ?? "").replace(/\s+/g, "").length, 0);
}

function isHeaded(section: Element): boolean {
  return [...section.children].slice(0, 4).some((child) => child.matches(`${HEADING}, .titlepage`));
}

/** The element that holds the sections of a manual's page; nothing for any other page. */
function findManual(page: Document): Element | undefined {
  const sections = [...page.querySelectorAll(SECTION)].filter(isHeaded);
  const [first] = sections;
  if (!first?.parentElement || sections.length < FEWEST_SECTIONS) return undefined;
  const siblings = sections.filter((section) => section.parentElement === first.parentElement);
  const root = siblings.length > 1 ? first.parentElement : first;
  if (sections.filter((section) => root.contains(section)).length < FEWEST_SECTIONS) return undefined;
  const all = letters([root]);
  const linked = letters(root.querySelectorAll("a[href]"));
  const isMostOfPage = all >= letters([page.body]) / 2;
  return isMostOfPage && letters(siblings) >= all * LEAST_SECTION_SHARE && linked <= all * MOST_LINK_SHARE
    ? root
    : undefined;
}

/**
 * Takes a manual's text out of its page, with absolute addresses and without the heading that the title repeats. What
 * is left in the page is enough to read its title and author from.
 */
export function takeManual(page: Document, base: string): Element | undefined {
  const root = findManual(page);
  if (!root) return undefined;
  const content = page.createElement("div");
  while (root.firstChild) content.append(root.firstChild);
  for (const element of content.querySelectorAll(UNREAD)) element.remove();
  for (const [selector, attribute] of [
    ["a[href]", "href"],
    ["img[src]", "src"],
  ] as const) {
    for (const element of content.querySelectorAll(selector)) {
      const address = webAddress(element.getAttribute(attribute), base);
      if (address) element.setAttribute(attribute, address);
    }
  }
  const heading = content.querySelector(HEADING);
  const plain = (text: string | null | undefined) => (text ?? "").replace(/\s+/g, "");
  page.body.replaceChildren(heading?.cloneNode(true) ?? "", page.title);
  if (plain(page.title).includes(plain(heading?.textContent))) heading?.remove();
  return content;
}
