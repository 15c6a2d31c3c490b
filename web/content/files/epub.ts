import type { Picture } from "../../model/resolution";
import { oneLine } from "../facts";
import { UnreadableError } from "../failure";
import { asPicture } from "../pictures";
import type { ContentsEntry } from "./contents";
import { navigationContents, ncxContents } from "./epub-contents";
import { type BookPlace, bookPlace, descendants, hasToken, readMarkup } from "./epub-markup";
import { ZipArchive } from "./zip";

const LARGEST_TEXT_BYTES = 128 * 2 ** 20;

/** An EPUB 2 or 3 book. Paths are those of its archive; its files are unpacked only when asked for. */
export interface Epub {
  title?: string;
  author?: string;
  direction: "ltr" | "rtl";
  /** The chapter files in reading order, each once. */
  spine: string[];
  contents: ContentsEntry<BookPlace>[];
  /** Inert, and not sanitised. */
  chapter(path: string): Promise<Document | undefined>;
  picture(path: string): Promise<Picture | undefined>;
  cover(): Promise<Picture | undefined>;
}

interface Item {
  element: Element;
  id: string;
  path: string;
  mediaType: string;
}

function readManifest(opf: Document, opfPath: string): Item[] {
  return descendants(opf, "item").map((element) => ({
    element,
    id: element.getAttribute("id") ?? "",
    path: bookPlace(element.getAttribute("href"), opfPath)?.path ?? "",
    mediaType: element.getAttribute("media-type") ?? "",
  }));
}

function readSpine(opf: Document, items: Item[], zip: ZipArchive): string[] {
  const byId = new Map(items.map((item) => [item.id, item]));
  const paths = descendants(opf, "itemref").flatMap((reference) => {
    const item = byId.get(reference.getAttribute("idref") ?? "");
    return item && /xml|html/.test(item.mediaType) && zip.has(item.path) ? [item.path] : [];
  });
  return [...new Set(paths)];
}

function coverPath(opf: Document, items: Item[]): string | undefined {
  const named = descendants(opf, "meta").find((meta) => meta.getAttribute("name") === "cover");
  const pictures = items.filter((item) => item.mediaType.startsWith("image/"));
  const cover =
    pictures.find((item) => hasToken(item.element, "properties", "cover-image")) ??
    pictures.find((item) => item.id === named?.getAttribute("content")) ??
    pictures.find((item) => /\bcover/i.test(`${item.id} ${item.path}`));
  return cover?.path;
}

async function readContents(zip: ZipArchive, items: Item[]): Promise<ContentsEntry<BookPlace>[]> {
  const navigation = items.find((item) => hasToken(item.element, "properties", "nav"));
  const listed = navigation ? navigationContents(await readMarkup(zip, navigation.path), navigation.path) : [];
  const ncx = items.find((item) => item.mediaType === "application/x-dtbncx+xml");
  return listed.length === 0 && ncx ? ncxContents(await readMarkup(zip, ncx.path), ncx.path) : listed;
}

/** Books without copy protection list their obfuscated fonts in the same file, so only chapters count. */
async function refuseProtected(zip: ZipArchive, spine: string[]): Promise<void> {
  const references = descendants(await readMarkup(zip, "META-INF/encryption.xml"), "cipherreference");
  const encrypted = new Set(references.map((reference) => bookPlace(reference.getAttribute("URI"), "")?.path));
  if (spine.some((path) => encrypted.has(path))) throw new UnreadableError("The book is copy-protected");
}

export async function openEpub(file: Blob): Promise<Epub> {
  const zip = await ZipArchive.open(file);
  const [rootFile] = descendants(await readMarkup(zip, "META-INF/container.xml"), "rootfile");
  const opfPath = rootFile?.getAttribute("full-path") ?? "";
  const opf = await readMarkup(zip, opfPath);
  if (!opf) throw new Error("no package document");

  const items = readManifest(opf, opfPath);
  const spine = readSpine(opf, items, zip);
  if (spine.length === 0) throw new Error("no chapters");
  zip.requireWithin(spine, LARGEST_TEXT_BYTES);
  await refuseProtected(zip, spine);

  const stated = (name: string) => descendants(opf, name).flatMap((element) => oneLine(element.textContent) ?? []);
  const picture = async (path: string) => asPicture(await zip.read(path));
  return {
    title: stated("title")[0],
    author: oneLine(stated("creator").join(", ")),
    direction: descendants(opf, "spine")[0]?.getAttribute("page-progression-direction") === "rtl" ? "rtl" : "ltr",
    spine,
    contents: await readContents(zip, items),
    chapter: (path) => readMarkup(zip, path),
    picture,
    cover: () => picture(coverPath(opf, items) ?? ""),
  };
}
