import { attachmentPaths } from "../model/attachments";
import type { Card } from "../model/card";
import type { FileAccess } from "./files/file-access";
import { freeName, safeName, splitFileName } from "./files/names";
import { childPath, parentPath } from "./files/paths";
import { ATTACHMENTS_FOLDER, CANVASES_FOLDER, canvasPath, isAttachmentFolder } from "./layout";

/** The folders under "Attachments" that hold the card's files. */
export function attachmentFolders(card: Card): string[] {
  return [...new Set(attachmentPaths(card).map(parentPath).filter(isAttachmentFolder))];
}

/** Hands out visible names that are free without regard to case. A name stays taken even before anything is written under it. */
export class NameRegistry {
  private readonly reserved = new Set<string>();

  constructor(private readonly fs: FileAccess) {}

  async freeIn(folder: string, stem: string, extension: string): Promise<string> {
    const listed = new Set((await this.fs.list(folder)).map((name) => name.toLowerCase()));
    const keyOf = (name: string) => `${folder}/${name}`.toLowerCase();
    const name = freeName(stem, extension, (name) => listed.has(name.toLowerCase()) || this.reserved.has(keyOf(name)));
    this.reserved.add(keyOf(name));
    return name;
  }

  async freePath(canvasId: string, folder: string, stem: string, extension = ""): Promise<string> {
    const inDataFolder = folder ? canvasPath(canvasId, folder) : `${CANVASES_FOLDER}/${canvasId}`;
    return childPath(folder, await this.freeIn(inDataFolder, stem, extension));
  }

  freeFilePath(canvasId: string, folder: string, fileName: string): Promise<string> {
    const { stem, extension } = splitFileName(fileName, "File");
    return this.freePath(canvasId, folder, stem, extension);
  }

  async attachmentFolderFor(canvasId: string, card: Card): Promise<string> {
    return attachmentFolders(card)[0] ?? this.freePath(canvasId, ATTACHMENTS_FOLDER, safeName(card.title, "Untitled"));
  }
}
