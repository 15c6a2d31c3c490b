import type { Camera } from "../model/camera";
import type { Card } from "../model/card";
import { mediaPath, readablePath } from "../model/card-open";
import { repathCard } from "../model/card-paths";
import type { Point } from "../model/geometry";
import type { Ink } from "../model/ink";
import type { ProgressEvent } from "../model/progress-event";
import type { CapturedArticle } from "../model/resolution";
import type { CanvasMeta, Group, Scene } from "../model/scene";
import type { Settings } from "../model/settings";
import * as records from "./canvas-records";
import { CardContents } from "./card-contents";
import { copyCard } from "./card-copy";
import type { CardRef } from "./card-refs";
import { CardStash } from "./card-stash";
import { copyEntry } from "./files/copying";
import { keepingDamaged } from "./files/damaged-files";
import type { FileAccess, FileBytes } from "./files/file-access";
import { readJson, writeJson } from "./files/json-files";
import { safeName } from "./files/names";
import * as layout from "./layout";
import { canvasPath } from "./layout";
import type { ArchivedCard, ContentFile, ServedFile } from "./loaders";
import { type Manifest, newManifest, olderFormatRefusal, readManifest } from "./manifest";
import { NameRegistry } from "./name-registry";
import { KeyedQueue } from "./pending-work";
import { appendProgress, readProgress } from "./progress-log";

/**
 * Every read and write of one data folder. It caches nothing but the manifest, and leaves the order of writes to its
 * callers. Windows that only read use it without opening it.
 */
export class DataStore {
  private opened: Manifest | undefined;
  private readonly names: NameRegistry;
  private readonly cardChanges = new KeyedQueue();
  /** A stored file that could not be read is kept beside itself before anything replaces it. */
  readonly fs: FileAccess;

  constructor(files: FileAccess) {
    this.fs = keepingDamaged(files);
    this.names = new NameRegistry(this.fs);
  }

  // Manifest and canvases

  /** Fails with `FolderRefused` for a folder of another format. */
  async open(now = new Date()): Promise<void> {
    const stored = await readJson(this.fs, layout.MANIFEST_FILE);
    if (!stored && (await this.fs.exists(layout.OLDER_MANIFEST_FILE))) throw olderFormatRefusal();
    const manifest = readManifest(stored);
    if (stored !== undefined && !manifest) this.fs.damaged?.(layout.MANIFEST_FILE);
    this.opened = manifest ?? newManifest(now);
    if (!stored) await this.saveManifest();
  }

  get manifest(): Manifest {
    if (!this.opened) throw new Error("DataStore.open() has not completed");
    return this.opened;
  }

  async saveManifest(): Promise<void> {
    const { formatVersion, createdAt, lastOpenedCanvasId, settings, focusOrder } = this.manifest;
    await writeJson(this.fs, layout.MANIFEST_FILE, {
      formatVersion,
      createdAt,
      lastOpenedCanvasId,
      settings,
      focusOrder,
    });
  }

  async setSettings(settings: Settings): Promise<void> {
    this.manifest.settings = settings;
    await this.saveManifest();
  }

  async setFocusOrder(order: readonly CardRef[]): Promise<void> {
    this.manifest.focusOrder =
      order.length > 0 ? order.map(({ canvasId, cardId }) => ({ canvasId, cardId })) : undefined;
    await this.saveManifest();
  }

  async setLastOpenedCanvas(canvasId: string): Promise<void> {
    if (this.manifest.lastOpenedCanvasId === canvasId) return;
    this.manifest.lastOpenedCanvasId = canvasId;
    await this.saveManifest();
  }

  listCanvases(): Promise<CanvasMeta[]> {
    return records.listCanvases(this.fs);
  }

  async createCanvas(title: string, now = new Date()): Promise<CanvasMeta> {
    const id = await this.names.freeIn(layout.CANVASES_FOLDER, safeName(title, "Canvas"), "");
    const meta = { id, title, createdAt: now.toISOString() };
    await this.saveCanvasMeta(meta);
    return meta;
  }

  async saveCanvasMeta(meta: CanvasMeta): Promise<void> {
    await writeJson(this.fs, canvasPath(meta.id, layout.CANVAS_FILE), meta);
  }

  async saveCanvasCamera(meta: CanvasMeta, { x, y, zoom }: Camera): Promise<CanvasMeta> {
    const saved = { ...meta, camera: { x, y, zoom } };
    await this.saveCanvasMeta(saved);
    return saved;
  }

  // Names

  freePath(canvasId: string, folder: string, stem: string, extension = ""): Promise<string> {
    return this.names.freePath(canvasId, folder, stem, extension);
  }

  freeFilePath(canvasId: string, folder: string, fileName: string): Promise<string> {
    return this.names.freeFilePath(canvasId, folder, fileName);
  }

  attachmentFolderFor(canvasId: string, card: Card): Promise<string> {
    return this.names.attachmentFolderFor(canvasId, card);
  }

  // Scene, cards and groups

  async loadScene(canvasId: string, onBatch?: (cards: Card[]) => void): Promise<Scene> {
    await this.cardChanges.current();
    return records.loadScene(this.fs, canvasId, onBatch);
  }

  readNow(canvasId: string): Promise<string[]> {
    return records.readNow(this.fs, canvasId);
  }

  saveNow(canvasId: string, cardIds: readonly string[]): Promise<void> {
    return records.saveNow(this.fs, canvasId, cardIds);
  }

  readInk(canvasId: string): Promise<Ink> {
    return records.readStoredInk(this.fs, canvasId);
  }

  saveInk(canvasId: string, ink: Ink): Promise<void> {
    return records.saveInk(this.fs, canvasId, ink);
  }

  saveCard(canvasId: string, card: Card): Promise<void> {
    return records.saveCard(this.fs, canvasId, card);
  }

  readCard(canvasId: string, cardId: string): Promise<Card | undefined> {
    return records.readCard(this.fs, canvasId, cardId);
  }

  /**
   * Changes a card as its file holds it now, one change after the other, and answers the result; nothing when the
   * card is gone. For cards that are not on the open canvas. Loading a canvas waits for the changes under way.
   */
  changeCard(
    canvasId: string,
    cardId: string,
    change: (card: Card) => Card | Promise<Card>,
  ): Promise<Card | undefined> {
    return this.cardChanges.run(`${canvasId}/${cardId}`, async () => {
      const card = await this.readCard(canvasId, cardId);
      const changed = card && (await change(card));
      if (changed && changed !== card) await this.saveCard(canvasId, changed);
      return changed;
    });
  }

  async saveGroup(canvasId: string, group: Group): Promise<void> {
    await writeJson(this.fs, canvasPath(canvasId, layout.groupFilePath(group.id)), group);
  }

  async deleteGroup(canvasId: string, groupId: string): Promise<void> {
    await this.fs.remove(canvasPath(canvasId, layout.groupFilePath(groupId)));
  }

  /** Answers the copy unsaved: adding it to the canvas saves it. */
  copyCard(card: Card, from: string, to: string, centre: Point, now = new Date()): Promise<Card> {
    return copyCard(this.fs, this.names, card, { from, to }, centre, now);
  }

  // Trash and archive

  deleteCard(canvasId: string, card: Card, now = new Date()): Promise<void> {
    return this.stash(canvasId).deleteCard(card, now);
  }

  async restoreCard(canvasId: string, card: Card): Promise<Card> {
    return this.stash(canvasId).unstashCard(card, layout.trashEntryPath(card.id));
  }

  async purgeTrash(canvasId: string, cardId: string): Promise<void> {
    await this.fs.remove(canvasPath(canvasId, layout.trashEntryPath(cardId)));
  }

  emptyOldTrash(canvasId: string, maxAgeMs: number, now = new Date()): Promise<void> {
    return this.stash(canvasId).emptyOldTrash(maxAgeMs, now);
  }

  archiveCard(canvasId: string, card: Card, group?: string, now = new Date()): Promise<void> {
    return this.stash(canvasId).archiveCard(card, group, now);
  }

  async unarchiveCard(canvasId: string, card: Card): Promise<Card> {
    return this.stash(canvasId).unstashCard(card, layout.archiveEntryPath(card.id));
  }

  async purgeArchive(canvasId: string, cardId: string): Promise<void> {
    await this.fs.remove(canvasPath(canvasId, layout.archiveEntryPath(cardId)));
  }

  listArchive(canvasId: string): Promise<ArchivedCard[]> {
    return this.stash(canvasId).listArchive();
  }

  async countArchive(canvasId: string): Promise<number> {
    return (await this.fs.list(canvasPath(canvasId, layout.ARCHIVE_FOLDER))).length;
  }

  // Contents and files

  readContent(canvasId: string, card: Card): Promise<string> {
    return this.contents(canvasId).readText(readablePath(card));
  }

  async writeContent(canvasId: string, card: Card, text: string): Promise<void> {
    const path = readablePath(card);
    if (!path) throw new Error("The card has no markdown content to write");
    await this.contents(canvasId).writeText(path, text);
  }

  /** The card's file names the new path before the old one goes, so that a crash never parts a card from its text. */
  async moveContent(canvasId: string, from: string, to: string, cardId: string): Promise<void> {
    if (!(await copyEntry(this.fs, canvasPath(canvasId, from), canvasPath(canvasId, to)))) return;
    await this.changeCard(canvasId, cardId, (card) => repathCard(card, from, to));
    await this.fs.remove(canvasPath(canvasId, from));
  }

  readNote(canvasId: string, path: string): Promise<string> {
    return this.contents(canvasId).readText(path);
  }

  writeNote(canvasId: string, path: string, text: string): Promise<void> {
    return this.contents(canvasId).writeText(path, text);
  }

  /** Keeps the plain text that a resolver extracted for a card without a readable file. */
  async writeText(canvasId: string, cardId: string, text: string): Promise<void> {
    await this.fs.writeText(canvasPath(canvasId, layout.extractedTextPath(cardId)), text);
  }

  async writePage(canvasId: string, title: string, page: CapturedArticle): Promise<string> {
    const folder = await this.freePath(canvasId, layout.PAGES_FOLDER, safeName(title, "Page"));
    return this.contents(canvasId).writePage(folder, page);
  }

  contentFile(canvasId: string, card: Card, reference: string): Promise<ContentFile | undefined> {
    return this.contents(canvasId).referencedFile(card, reference);
  }

  writeAsset(canvasId: string, path: string, bytes: FileBytes): Promise<void> {
    return this.contents(canvasId).writeBytes(path, bytes);
  }

  readAsset(canvasId: string, path: string): Promise<Uint8Array | undefined> {
    return this.contents(canvasId).readBytes(path);
  }

  removeAsset(canvasId: string, path: string): Promise<void> {
    return this.contents(canvasId).remove(path);
  }

  serveFile(canvasId: string, path: string): Promise<ServedFile | undefined> {
    return this.contents(canvasId).serve(path);
  }

  playableFile(canvasId: string, card: Card): Promise<ServedFile | undefined> {
    return this.contents(canvasId).serve(mediaPath(card));
  }

  async filePathOf(canvasId: string, { source }: Card): Promise<string | undefined> {
    return source.kind === "file" ? (await this.contents(canvasId).locate(source.assetPath))?.absolutePath : undefined;
  }

  // Progress log

  appendProgress(canvasId: string, event: ProgressEvent): Promise<void> {
    return appendProgress(this.fs, canvasId, event);
  }

  readProgress(canvasId: string): Promise<ProgressEvent[]> {
    return readProgress(this.fs, canvasId);
  }

  private stash(canvasId: string): CardStash {
    return new CardStash(this.fs, this.names, canvasId);
  }

  private contents(canvasId: string): CardContents {
    return new CardContents(this.fs, canvasId);
  }
}
