import { clamp } from "../../../model/geometry";
import { firstReached } from "./scroll-keeper";

/**
 * Places in a laid-out text as shares of its characters, which mean the same at any width and in either book view.
 * A picture counts as one character.
 */
export class TextPlaces {
  private readonly pieces: { node: Text | Element; start: number }[] = [];
  private length = 0;

  constructor(private readonly root: HTMLElement) {
    const walker = document.createTreeWalker(root, NodeFilter.SHOW_TEXT | NodeFilter.SHOW_ELEMENT);
    for (let node = walker.nextNode(); node; node = walker.nextNode()) {
      if (!(node instanceof HTMLImageElement || (node instanceof Text && node.data.trim()))) continue;
      this.pieces.push({ node, start: this.length });
      this.length += node instanceof Text ? node.data.trimEnd().length : 1;
    }
  }

  /** In client pixels. */
  boxAt(share: number): DOMRect {
    return this.boxOf(clamp(Math.round(share * this.length), 0, this.length - 1));
  }

  /** The first place whose box passes a test that, from some place on, all pass. */
  firstWhere(passes: (box: DOMRect) => boolean): number {
    return firstReached(this.length, (offset) => passes(this.boxOf(offset))) / (this.length || 1);
  }

  shareOf(element: Element): number {
    const { pieces } = this;
    const follows = (node?: Node) =>
      node === element || Boolean(node && element.compareDocumentPosition(node) & Node.DOCUMENT_POSITION_FOLLOWING);
    const piece = pieces[firstReached(pieces.length, (index) => follows(pieces[index]?.node))];
    return piece ? piece.start / this.length : 1;
  }

  private boxOf(offset: number): DOMRect {
    const { pieces } = this;
    const piece = pieces[firstReached(pieces.length, (index) => (pieces[index]?.start ?? 0) > offset) - 1];
    if (!piece) return this.root.getBoundingClientRect();
    const { node, start } = piece;
    if (!(node instanceof Text)) return node.getBoundingClientRect();
    // White space may have no box at all.
    const at = offset - start + Math.max(0, node.data.slice(offset - start).search(/\S/));
    const range = new Range();
    range.setStart(node, at);
    range.setEnd(node, at + 1);
    // The first character of a line also has an empty box at the end of the line before.
    return [...range.getClientRects()].at(-1) ?? (node.parentElement ?? this.root).getBoundingClientRect();
  }
}
