import type { Camera } from "../../web/model/camera";
import type { Card } from "../../web/model/card";
import type { Group } from "../../web/model/scene";
import {
  archiveEntryPath,
  CANVAS_FILE,
  canvasPath,
  cardFilePath,
  groupFilePath,
  MANIFEST_FILE,
} from "../../web/store/layout";
import type { ArchivedCard } from "../../web/store/loaders";
import { newManifest } from "../../web/store/manifest";

export interface StoredCanvas {
  cards?: Iterable<Card>;
  groups?: Iterable<Group>;
  archived?: ArchivedCard[];
  camera?: Camera;
  /** Further files, by their paths in the canvas's folder. */
  files?: Record<string, string | Uint8Array>;
}

/** The `files` of a launch whose default data folder already holds this canvas. */
export function storedCanvas(title: string, { cards = [], groups = [], archived = [], camera, files }: StoredCanvas) {
  const manifest = newManifest(new Date());
  const stored: Record<string, string | Uint8Array> = {
    [`Documents/Brindle/${MANIFEST_FILE}`]: JSON.stringify(manifest),
  };
  const put = (path: string, content: string | Uint8Array) => {
    stored[`Documents/Brindle/${canvasPath(title, path)}`] = content;
  };
  put(CANVAS_FILE, JSON.stringify({ id: title, title, createdAt: manifest.createdAt, camera }));
  for (const card of cards) put(cardFilePath(card.id), JSON.stringify(card));
  for (const group of groups) put(groupFilePath(group.id), JSON.stringify(group));
  for (const { card, ...marker } of archived) {
    put(`${archiveEntryPath(card.id)}/${cardFilePath(card.id)}`, JSON.stringify(card));
    put(`${archiveEntryPath(card.id)}/archived.json`, JSON.stringify(marker));
  }
  for (const [path, content] of Object.entries(files ?? {})) put(path, content);
  return stored;
}
