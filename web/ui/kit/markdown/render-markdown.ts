import type { Definition, Heading, List, ListItem, Nodes, Parents, Root, Table } from "mdast";
import { openUrl } from "../../../shell/opener";
import { type Child, el } from "../dom";

export interface RenderOptions {
  /** The address at which to show the picture that a reference names. Without it pictures show as their description. */
  pictureUrl?(reference: string): Promise<string | undefined>;
  /** Gets a task box's index in document order. Without it the boxes are disabled. */
  onTask?(index: number): void;
  /** Follows a link to a heading of the same text (`#…`). Without it such links show as text. */
  onFragment?(fragment: string): void;
}

const OPENABLE_SCHEMES = ["http:", "https:", "mailto:", "tel:"];
const LINE_BREAK_TAG = /^<br\s*\/?>$/i;
/** An unclosed comment runs to the end, as it does in a browser. */
const HTML_COMMENT = /<!--[\s\S]*?(?:-->|$)/g;
const HEADING_ATTRIBUTE = "data-heading";

/**
 * The nodes that show a Markdown syntax tree, to be put in an element of class `md-text`.
 *
 * The text is never trusted: raw HTML is shown as text (comments not at all), only web, mail and telephone links open,
 * and a picture is loaded only from the address that `pictureUrl` gives for it.
 */
export function renderMarkdown(tree: Root, options: RenderOptions = {}): DocumentFragment {
  const fragment = document.createDocumentFragment();
  for (const child of new Rendering(tree, options).children(tree)) if (child) fragment.append(child);
  return fragment;
}

class Rendering {
  private readonly definitions = new Map<string, Definition>();
  private readonly footnotes: string[] = [];
  private taskCount = 0;
  private readonly headings = new Map<string, number>();

  constructor(
    tree: Root,
    private readonly options: RenderOptions,
  ) {
    this.collectDefinitions(tree);
  }

  children(parent: Parents): Child[] {
    return parent.children.map((child) => this.node(child));
  }

  private collectDefinitions(node: Nodes): void {
    if (node.type === "definition" && !this.definitions.has(node.identifier))
      this.definitions.set(node.identifier, node);
    if ("children" in node) for (const child of node.children) this.collectDefinitions(child);
  }

  private node(node: Nodes): Child {
    switch (node.type) {
      case "text":
        return node.value;
      case "paragraph":
        return this.wrap("p", node);
      case "heading":
        return this.heading(node);
      case "blockquote":
        return this.wrap("blockquote", node);
      case "emphasis":
        return this.wrap("em", node);
      case "strong":
        return this.wrap("strong", node);
      case "delete":
        return this.wrap("del", node);
      case "inlineCode":
        return el("code", "", node.value);
      case "code":
        return el("pre", "", el("code", "", node.value));
      case "break":
        return el("br");
      case "thematicBreak":
        return el("hr");
      case "html":
        return this.html(node.value);
      case "list":
        return this.list(node);
      case "listItem":
        return this.listItem(node);
      case "table":
        return this.table(node);
      case "link":
        return this.link(node, node);
      case "linkReference":
        return this.link(node, this.definitions.get(node.identifier));
      case "image":
        return this.picture(node.url, node.alt ?? "");
      case "imageReference":
        return this.picture(this.definitions.get(node.identifier)?.url ?? "", node.alt ?? "");
      case "footnoteReference":
        return this.footnoteNumber(node.identifier);
      case "footnoteDefinition":
        return el("div", "md-footnote", this.footnoteNumber(node.identifier), this.wrap("div", node));
      default:
        return undefined;
    }
  }

  private wrap<Tag extends keyof HTMLElementTagNameMap>(tag: Tag, parent: Parents): HTMLElementTagNameMap[Tag] {
    const element = el(tag);
    for (const child of this.children(parent)) if (child) element.append(child);
    return element;
  }

  private list(list: List): HTMLElement {
    const element = this.wrap(list.ordered ? "ol" : "ul", list);
    if (list.ordered) element.setAttribute("start", String(list.start ?? 1));
    element.classList.toggle("is-loose", list.spread === true);
    return element;
  }

  private listItem(item: ListItem): HTMLElement {
    if (typeof item.checked !== "boolean") return this.wrap("li", item);
    // The box takes its index before the tasks nested under it take theirs.
    const box = this.taskBox(item.checked);
    const body = this.wrap("div", item);
    box.setAttribute("aria-label", body.firstChild?.textContent ?? "");
    return el("li", "md-task", box, body);
  }

  private taskBox(checked: boolean): HTMLInputElement {
    const index = this.taskCount++;
    const box = el("input", "md-check");
    box.type = "checkbox";
    box.checked = checked;
    box.disabled = !this.options.onTask;
    box.addEventListener("change", () => this.options.onTask?.(index));
    return box;
  }

  private table(table: Table): HTMLElement {
    const [head, ...body] = table.children.map((row, rowIndex) => {
      const cells = row.children.map((cell, column) => {
        const element = this.wrap(rowIndex === 0 ? "th" : "td", cell);
        element.style.textAlign = table.align?.[column] ?? "";
        return element;
      });
      return el("tr", "", ...cells);
    });
    return el("div", "md-table", el("table", "", el("thead", "", head), el("tbody", "", ...body)));
  }

  private heading(heading: Heading): HTMLElement {
    const element = this.wrap(`h${heading.depth}`, heading);
    const slug = headingSlug(element.textContent ?? "");
    const seen = this.headings.get(slug) ?? 0;
    this.headings.set(slug, seen + 1);
    element.setAttribute(HEADING_ATTRIBUTE, seen > 0 ? `${slug}-${seen}` : slug);
    return element;
  }

  private html(value: string): Child {
    const shown = value.replace(HTML_COMMENT, "");
    if (!shown.trim()) return undefined;
    return LINE_BREAK_TAG.test(shown.trim()) ? el("br") : el("span", "md-html", shown);
  }

  private link(content: Parents, target: Pick<Definition, "url" | "title"> | undefined): HTMLElement {
    const { onFragment } = this.options;
    if (target?.url.startsWith("#") && onFragment) return this.fragmentLink(content, target.url.slice(1), onFragment);
    const address = target && openableAddress(target.url);
    if (!address) return this.wrap("span", content);
    const link = this.wrap("a", content);
    link.href = address;
    link.draggable = false;
    if (target.title) link.title = target.title;
    link.addEventListener("auxclick", (event) => event.preventDefault());
    link.addEventListener("click", (event) => {
      event.preventDefault();
      openUrl(address).catch((error) => console.warn("The link could not be opened", error));
    });
    return link;
  }

  /** It gets no address, so the engine has nothing to follow or open by itself. */
  private fragmentLink(content: Parents, fragment: string, follow: (fragment: string) => void): HTMLElement {
    const link = this.wrap("a", content);
    link.setAttribute("role", "link");
    link.tabIndex = 0;
    link.draggable = false;
    link.addEventListener("click", (event) => {
      event.preventDefault();
      follow(fragment);
    });
    link.addEventListener("keydown", (event) => event.key === "Enter" && follow(fragment));
    return link;
  }

  private picture(reference: string, description: string): HTMLElement {
    const standIn = el("span", "md-picture-text", description);
    const show = (url: string | undefined) => {
      if (!url) return;
      const image = el("img");
      image.alt = description;
      image.draggable = false;
      image.decoding = "async";
      image.loading = "lazy";
      image.addEventListener("error", () => image.replaceWith(standIn));
      image.src = url;
      standIn.replaceWith(image);
    };
    this.options.pictureUrl?.(reference).then(show, () => undefined);
    return standIn;
  }

  /** Footnotes are numbered in the order in which they are first met. */
  private footnoteNumber(identifier: string): HTMLElement {
    const number = this.footnotes.indexOf(identifier) + 1 || this.footnotes.push(identifier);
    return el("sup", "md-footnote-number", String(number));
  }
}

/**
 * The anchor of a heading as sites name them: lower case, spaces and underscores as hyphens, other marks dropped. A
 * second heading of the same text gets "-1", a third "-2".
 */
export function headingSlug(text: string): string {
  return text
    .trim()
    .toLowerCase()
    .replace(/[^\p{L}\p{N}\s_-]/gu, "")
    .replace(/[\s_]/g, "-");
}

/** The heading of a rendered text that a link's fragment names, matched as `headingSlug` reads both. */
export function headingNamed(root: ParentNode, fragment: string): Element | undefined {
  let decoded = fragment;
  try {
    decoded = decodeURIComponent(fragment);
  } catch {
    // A stray "%" is taken as it stands.
  }
  const wanted = headingSlug(decoded);
  return [...root.querySelectorAll(`[${HEADING_ATTRIBUTE}]`)].find(
    (heading) => heading.getAttribute(HEADING_ATTRIBUTE) === wanted,
  );
}

export function openableAddress(address: string): string | undefined {
  if (!URL.canParse(address)) return undefined;
  const url = new URL(address);
  return OPENABLE_SCHEMES.includes(url.protocol) ? url.href : undefined;
}
