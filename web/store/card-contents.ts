import type { Card } from "../model/card";
import { readablePath } from "../model/card-open";
import type { CapturedArticle } from "../model/resolution";
import type { FileAccess, FileBytes } from "./files/file-access";
import { childPath, isInnerPath, isPlainName, parentPath } from "./files/paths";
import { canvasPath, isContentPath, isPageFolder } from "./layout";
import type { ContentFile, LocatedFile, ServedFile } from "./loaders";

const URL_SCHEME = /^[a-z][a-z0-9+.-]*:/i;

function percentDecoded(text: string): string | undefined {
  try {
    return decodeURIComponent(text);
  } catch {
    return undefined;
  }
}

/** The texts and files that the cards of one canvas point to. A path that no card may name reads as absent and is never written. */
export class CardContents {
  constructor(
    private readonly fs: FileAccess,
    private readonly canvasId: string,
  ) {}

  async readText(path: string | undefined): Promise<string> {
    if (!isContentPath(path)) return "";
    return (await this.fs.readText(this.at(path))) ?? new TextDecoder().decode(await this.readBytes(path));
  }

  async writeText(path: string, text: string): Promise<void> {
    await this.fs.writeText(this.at(path), text);
  }

  async readBytes(path: string): Promise<Uint8Array | undefined> {
    return isContentPath(path) ? this.fs.readBytes(this.at(path)) : undefined;
  }

  async writeBytes(path: string, bytes: FileBytes): Promise<void> {
    await this.fs.writeBytes(this.at(path), bytes);
  }

  async remove(path: string): Promise<void> {
    if (isPageFolder(path) || (isContentPath(path) && !(await this.fs.isFolder(this.at(path))))) {
      await this.fs.remove(this.at(path));
    }
  }

  /** Answers the path of the page's text, which is written last. */
  async writePage(folder: string, page: CapturedArticle): Promise<string> {
    for (const { name, bytes } of page.images) {
      if (isPlainName(name)) await this.writeBytes(`${folder}/${name}`, bytes);
    }
    const path = `${folder}/page.md`;
    await this.writeText(path, page.markdown);
    return path;
  }

  /** The file that a link or picture in the card's Markdown names, when it lies beside or below that text. */
  async referencedFile(card: Card, reference: string): Promise<ContentFile | undefined> {
    const textPath = readablePath(card);
    const name = percentDecoded(reference);
    if (!textPath || !isInnerPath(name) || URL_SCHEME.test(name)) return undefined;
    return this.find(childPath(parentPath(textPath), name));
  }

  async serve(path: string | undefined): Promise<ServedFile | undefined> {
    const file = path ? await this.find(path) : undefined;
    if (!file) return undefined;
    if (!("bytes" in file)) return { ...file, release: () => {} };
    const url = URL.createObjectURL(new Blob([file.bytes as Uint8Array<ArrayBuffer>]));
    return { url, release: () => URL.revokeObjectURL(url) };
  }

  async locate(path: string): Promise<LocatedFile | undefined> {
    return isContentPath(path) ? this.fs.locate(this.at(path)) : undefined;
  }

  private async find(path: string): Promise<ContentFile | undefined> {
    const located = await this.locate(path);
    if (located) return located;
    const bytes = await this.readBytes(path);
    return bytes && { bytes };
  }

  private at(path: string): string {
    if (!isContentPath(path)) throw new Error(`not a path in the canvas: ${path}`);
    return canvasPath(this.canvasId, path);
  }
}
