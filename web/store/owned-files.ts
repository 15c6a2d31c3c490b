import type { Card } from "../model/card";
import { cardPaths } from "../model/card-paths";
import { copyEntry, copyFolder } from "./files/copying";
import type { FileAccess } from "./files/file-access";
import { baseName, parentPath } from "./files/paths";
import { isContentPath, isPageFolder } from "./layout";
import type { NameRegistry } from "./name-registry";

/** A file, or the folder of a captured page, that goes wherever its card goes. */
export interface OwnedFile {
  path: string;
  isPage: boolean;
  /** The place of the path among the card's paths. */
  index: number;
}

/** A card's paths are outside input: those that name anything but a file of its own are left out. */
export function ownedFiles(card: Card): OwnedFile[] {
  const hasPage = card.source.kind === "link" && Boolean(card.source.pagePath);
  return cardPaths(card)
    .map((path, index) => ({ path, isPage: hasPage && index === 0, index }))
    .filter(({ path, isPage }) => (isPage ? isPageFolder(path) : isContentPath(path)));
}

/** Answers whether there was something to copy. A folder that stands where a file is named is not the card's. */
export async function copyOwned(fs: FileAccess, file: OwnedFile, from: string, to: string): Promise<boolean> {
  if ((await fs.isFolder(from)) !== file.isPage) return false;
  if (!file.isPage) return copyEntry(fs, from, to);
  await copyFolder(fs, from, to);
  return true;
}

/** A free name for the file in the same folder of a canvas. */
export function freeSibling(names: NameRegistry, canvasId: string, { path, isPage }: OwnedFile): Promise<string> {
  return isPage
    ? names.freePath(canvasId, parentPath(path), baseName(path))
    : names.freeFilePath(canvasId, parentPath(path), baseName(path));
}
