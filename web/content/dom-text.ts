/** Elements whose text is not read. Ruby annotations repeat the words they stand over. */
const UNREAD = new Set(["head", "script", "style", "template", "noscript", "rt", "rp"]);
const BREAKING = new Set(
  `address article aside blockquote br caption dd details div dl dt figcaption figure footer h1 h2 h3 h4 h5 h6 header hr
   li main nav ol p pre section summary table td text th tr ul`.split(/\s+/),
);

export interface DomText {
  text: string;
  /** Where in `text` each element with an id, and each named anchor, begins. */
  anchors: Map<string, number>;
}

/** The text of a tree that is not laid out, with a line break wherever the layout would part two words. */
export function domText(root: Node): DomText {
  const anchors = new Map<string, number>();
  let text = "";
  const ahead: (Node | string)[] = [root];
  for (let next = ahead.pop(); next !== undefined; next = ahead.pop()) {
    if (typeof next === "string") text += next;
    else if (next instanceof Text) text += next.data;
    else if (next instanceof Element && !UNREAD.has(next.localName)) {
      const anchor = next.getAttribute("id") ?? (next.localName === "a" ? next.getAttribute("name") : null);
      if (anchor && !anchors.has(anchor)) anchors.set(anchor, text.length);
      if (BREAKING.has(next.localName)) {
        text += "\n";
        ahead.push("\n");
      }
      for (let child = next.lastChild; child; child = child.previousSibling) ahead.push(child);
    }
  }
  return { text, anchors };
}
