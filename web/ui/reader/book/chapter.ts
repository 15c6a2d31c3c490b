import type { Epub } from "../../../content/files/epub";
import { type BookPlace, bookPlace } from "../../../content/files/epub-markup";
import { el, withAttributes } from "../../kit/dom";
import { actAsLink, linkOutward } from "../document-link";
import { TextPlaces } from "../position/text-places";
import { REFERENCES, safeChapter } from "./safe-chapter";

/** Beyond this, a chapter's further pictures show as their descriptions. */
const MOST_PICTURE_BYTES = 256 * 2 ** 20;
const SVG_TYPE = "image/svg+xml";

/** One file of a book, ready to be laid out: its pictures have their sizes, and its links lead somewhere. */
export class Chapter {
  readonly element = withAttributes(el("div", "md-text reader-text book-chapter"), { dir: "auto" });
  places = new TextPlaces(this.element);
  private readonly anchors = new Map<string, Element>();
  private readonly pictureUrls = new Map<string, string | undefined>();
  private pictureBytes = 0;

  private constructor(
    private readonly book: Epub,
    private readonly path: string,
  ) {}

  /** Never fails: a chapter that cannot be read says so, and the rest of the book stays open. */
  static async load(book: Epub, path: string, follow: (place: BookPlace) => void): Promise<Chapter> {
    const chapter = new Chapter(book, path);
    try {
      const page = await book.chapter(path);
      if (page) chapter.element.append(safeChapter(page));
      chapter.connectReferences(follow);
      await chapter.loadPictures();
    } catch (error) {
      console.warn("The chapter could not be read", error);
      chapter.element.replaceChildren(el("p", "md-empty", "This chapter couldn't be read."));
    }
    chapter.places = new TextPlaces(chapter.element);
    return chapter;
  }

  /** The chapter's beginning for an anchor that it does not have. */
  shareOf(fragment: string | undefined): number {
    const anchor = this.anchors.get(fragment ?? "");
    return anchor ? this.places.shareOf(anchor) : 0;
  }

  dispose(): void {
    for (const url of this.pictureUrls.values()) if (url) URL.revokeObjectURL(url);
  }

  private connectReferences(follow: (place: BookPlace) => void): void {
    for (const anchor of this.element.querySelectorAll(`[${REFERENCES.anchor}]`)) {
      const name = anchor.getAttribute(REFERENCES.anchor) ?? "";
      if (!this.anchors.has(name)) this.anchors.set(name, anchor);
    }
    for (const link of this.element.querySelectorAll<HTMLElement>(`a[${REFERENCES.link}]`)) {
      const reference = link.getAttribute(REFERENCES.link) ?? "";
      const place = bookPlace(reference, this.path);
      if (!place) linkOutward(link, reference);
      else if (this.book.spine.includes(place.path)) actAsLink(link, () => follow(place));
    }
  }

  private async loadPictures(): Promise<void> {
    const loads: Promise<void>[] = [];
    for (const image of this.element.querySelectorAll("img")) {
      const url = await this.urlOf(image).catch(() => undefined);
      loads.push(showPicture(image, url));
    }
    await Promise.all(loads);
  }

  private async urlOf(image: Element): Promise<string | undefined> {
    const drawing = image.getAttribute(REFERENCES.drawing);
    const reference = image.getAttribute(REFERENCES.picture) ?? "";
    // Not an object address: a drawing must never be a document of our own origin.
    if (drawing) return `data:${SVG_TYPE},${drawing}`;
    if (/^data:image\//i.test(reference)) return reference;
    const path = bookPlace(reference, this.path)?.path;
    if (!path || this.pictureUrls.has(path) || this.pictureBytes > MOST_PICTURE_BYTES) {
      return this.pictureUrls.get(path ?? "");
    }
    const picture = await this.book.picture(path);
    this.pictureBytes += picture?.bytes.length ?? 0;
    const url =
      picture?.extension === "svg"
        ? `data:${SVG_TYPE},${encodeURIComponent(new TextDecoder().decode(picture.bytes))}`
        : picture && URL.createObjectURL(new Blob([picture.bytes as Uint8Array<ArrayBuffer>]));
    this.pictureUrls.set(path, url);
    return url;
  }
}

async function showPicture(image: HTMLImageElement, url: string | undefined): Promise<void> {
  const loaded = await new Promise<boolean>((done) => {
    image.addEventListener("load", () => done(true));
    image.addEventListener("error", () => done(false));
    if (url) Object.assign(image, { draggable: false, src: url });
    else done(false);
  });
  if (!loaded) image.replaceWith(el("span", "md-picture-text", image.alt));
}
