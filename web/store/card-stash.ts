import type { Card } from "../model/card";
import { readablePath } from "../model/card-open";
import { repathCard } from "../model/card-paths";
import { isRecord } from "../model/checks";
import { compareText, readCard, readStoredCard, saveCard } from "./canvas-records";
import { copyEntry, copyMissing, moveFile } from "./files/copying";
import type { FileAccess } from "./files/file-access";
import { readJsonOrNothing } from "./files/json-files";
import {
  ARCHIVE_FOLDER,
  archiveEntryPath,
  canvasPath,
  cardFilePath,
  extractedTextPath,
  isContentPath,
  isVisiblePath,
  TRASH_FOLDER,
  trashEntryPath,
} from "./layout";
import type { ArchivedCard } from "./loaders";
import { attachmentFolders, type NameRegistry } from "./name-registry";
import { copyOwned, freeSibling, type OwnedFile, ownedFiles } from "./owned-files";

const TRASH_MARKER = "deleted.json";
const ARCHIVE_MARKER = "archived.json";

/**
 * The trash and the archive of a canvas. Each keeps a card's files in an entry folder, under the paths that they have
 * in the canvas. Wherever an operation is cut off, the card and every file of it are whole in one of the two places.
 */
export class CardStash {
  constructor(
    private readonly fs: FileAccess,
    private readonly names: NameRegistry,
    private readonly canvasId: string,
  ) {}

  /** The marker comes first: an entry without one counts as old, and would be emptied while undo still needs it. */
  async deleteCard(card: Card, now: Date): Promise<void> {
    const entry = trashEntryPath(card.id);
    await this.fs.writeText(this.at(entry, TRASH_MARKER), JSON.stringify({ deletedAt: now.toISOString() }));
    await this.stashCard(card, entry);
  }

  async archiveCard(card: Card, group: string | undefined, now: Date): Promise<void> {
    const entry = archiveEntryPath(card.id);
    await this.stashCard(card, entry);
    const marker = { archivedAt: now.toISOString(), group: group || undefined };
    await this.fs.writeText(this.at(entry, ARCHIVE_MARKER), JSON.stringify(marker));
  }

  async stashCard(card: Card, entry: string): Promise<void> {
    for (const path of [cardFilePath(card.id), extractedTextPath(card.id)]) {
      await moveFile(this.fs, this.at(path), this.at(entry, path));
    }
    for (const file of ownedFiles(card)) {
      const from = this.at(file.path);
      if (await copyOwned(this.fs, file, from, this.at(entry, file.path))) await this.fs.remove(from);
    }
    for (const folder of attachmentFolders(card).map((path) => this.at(path))) {
      if ((await this.fs.isFolder(folder)) && (await this.fs.list(folder)).length === 0) await this.fs.remove(folder);
    }
  }

  /** Answers the card as restored: a file whose name was taken meanwhile comes back under a free one. */
  async unstashCard(card: Card, entry: string): Promise<Card> {
    const text = extractedTextPath(card.id);
    await copyEntry(this.fs, this.at(entry, text), this.at(text));
    let restored = card;
    for (const file of await this.putBackWhereFree(card, entry)) {
      const path = isVisiblePath(file.path) ? await freeSibling(this.names, this.canvasId, file) : file.path;
      await copyOwned(this.fs, file, this.at(entry, file.path), this.at(path));
      restored = repathCard(restored, file.path, path);
    }
    await saveCard(this.fs, this.canvasId, restored);
    await this.fs.remove(this.at(entry));
    return restored;
  }

  async emptyOldTrash(maxAgeMs: number, now: Date): Promise<void> {
    for (const cardId of await this.fs.list(this.at(TRASH_FOLDER))) {
      const entry = trashEntryPath(cardId);
      const { deletedAt } = await this.readMarker(entry, TRASH_MARKER);
      const deletedMs = (typeof deletedAt === "string" && Date.parse(deletedAt)) || 0;
      // A card that is on the canvas and in the trash is one whose restoring failed.
      const card = await readCard(this.fs, this.canvasId, cardId);
      const paths = card ? [extractedTextPath(cardId), ...ownedFiles(card).map(({ path }) => path)] : [];
      for (const path of paths) await copyMissing(this.fs, this.at(entry, path), this.at(path));
      if (now.getTime() - deletedMs >= maxAgeMs) await this.fs.remove(this.at(entry));
    }
  }

  /** Newest first. */
  async listArchive(): Promise<ArchivedCard[]> {
    const cardIds = await this.fs.list(this.at(ARCHIVE_FOLDER));
    const entries = await Promise.all(cardIds.map((cardId) => this.readArchiveEntry(cardId)));
    return entries.flat().sort((a, b) => compareText(b.archivedAt, a.archivedAt));
  }

  /** Copies the entry's files to their places, and answers those whose place is taken. */
  private async putBackWhereFree(card: Card, entry: string): Promise<OwnedFile[]> {
    const taken: OwnedFile[] = [];
    for (const file of new Map(ownedFiles(card).map((owned) => [owned.path, owned])).values()) {
      if (!(await this.fs.exists(this.at(entry, file.path)))) continue;
      if (!(await this.fs.exists(this.at(file.path)))) {
        await copyOwned(this.fs, file, this.at(entry, file.path), this.at(file.path));
      } else if (!file.isPage || (await this.holdsPageText(card, entry))) taken.push(file);
    }
    return taken;
  }

  /** A page's folder without its text is a copy that was cut off: the whole page is still in the canvas. */
  private async holdsPageText(card: Card, entry: string): Promise<boolean> {
    const path = readablePath(card);
    return isContentPath(path) && this.fs.exists(this.at(entry, path));
  }

  private async readArchiveEntry(cardId: string): Promise<ArchivedCard[]> {
    const entry = archiveEntryPath(cardId);
    const card = readStoredCard(await readJsonOrNothing(this.fs, this.at(entry, cardFilePath(cardId))));
    if (!card) {
      console.warn(`Skipping archive folder without a readable card: ${cardId}`);
      return [];
    }
    const { archivedAt, group } = await this.readMarker(entry, ARCHIVE_MARKER);
    return [
      {
        card,
        archivedAt: typeof archivedAt === "string" ? archivedAt : card.updatedAt,
        ...(typeof group === "string" && group !== "" && { group }),
      },
    ];
  }

  private async readMarker(entry: string, name: string): Promise<Record<string, unknown>> {
    const marker = await readJsonOrNothing(this.fs, this.at(entry, name));
    return isRecord(marker) ? marker : {};
  }

  private at(...parts: string[]): string {
    return canvasPath(this.canvasId, parts.join("/"));
  }
}
