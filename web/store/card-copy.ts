import type { Card } from "../model/card";
import { cardPaths, copyCardRecord, repathCard } from "../model/card-paths";
import type { Point } from "../model/geometry";
import { newId } from "../model/ids";
import { copyEntry } from "./files/copying";
import type { FileAccess } from "./files/file-access";
import { baseName, isPlainName, parentPath } from "./files/paths";
import { ATTACHMENTS_FOLDER, canvasPath, extractedTextPath, isVisiblePath } from "./layout";
import { attachmentFolders, type NameRegistry } from "./name-registry";
import { copyOwned, freeSibling, ownedFiles } from "./owned-files";

async function withFreeNames(names: NameRegistry, canvasId: string, card: Card): Promise<Card> {
  const newFolders = new Map<string, string>();
  for (const folder of attachmentFolders(card)) {
    newFolders.set(folder, await names.freePath(canvasId, ATTACHMENTS_FOLDER, baseName(folder)));
  }
  let named = card;
  for (const file of ownedFiles(card).filter(({ path }) => isVisiblePath(path))) {
    const folder = newFolders.get(parentPath(file.path));
    const free = folder ? `${folder}/${baseName(file.path)}` : await freeSibling(names, canvasId, file);
    named = repathCard(named, file.path, free);
  }
  return named;
}

/** A copy of the card under a new id, not yet saved, with files of its own. Nothing in the target is overwritten. */
export async function copyCard(
  fs: FileAccess,
  names: NameRegistry,
  card: Card,
  { from, to }: { from: string; to: string },
  centre: Point,
  now: Date,
): Promise<Card> {
  const copy = await withFreeNames(names, to, copyCardRecord(card, centre, newId(now.getTime()), now));
  if (!isPlainName(from) || !isPlainName(card.id)) return copy;
  const targets = cardPaths(copy);
  for (const file of ownedFiles(card)) {
    const target = canvasPath(to, targets[file.index] ?? file.path);
    if (!(await fs.exists(target))) await copyOwned(fs, file, canvasPath(from, file.path), target);
  }
  await copyEntry(fs, canvasPath(from, extractedTextPath(card.id)), canvasPath(to, extractedTextPath(copy.id)));
  return copy;
}
