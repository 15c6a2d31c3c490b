import { cardPaths } from "../model/card-paths";
import { markdownTitle } from "../model/markdown";
import type { CanvasAutosave } from "../store/autosave";
import type { DataStore } from "../store/data-store";
import { safeName } from "../store/files/names";
import { isDraftPath, NOTES_FOLDER } from "../store/layout";
import type { WorkspaceCanvas } from "./canvas-port";

/** A free file in "Notes", named after the text's first line. */
export function freeNotePath(store: DataStore, canvasId: string, text: string): Promise<string> {
  return store.freePath(canvasId, NOTES_FOLDER, safeName(markdownTitle(text), "Untitled"), ".md");
}

/** A new text lives in a hidden draft until the user finishes writing. Then it gets a visible name, once. */
export class DraftNaming {
  constructor(
    private readonly app: Pick<WorkspaceCanvas, "scene" | "repath">,
    private readonly store: DataStore,
    private readonly autosave: () => CanvasAutosave,
  ) {}

  async nameContent(cardId: string, text: string): Promise<void> {
    const source = this.app.scene.cards.get(cardId)?.source;
    if (source?.kind !== "markdown" || !isDraftPath(source.path) || !text.trim()) return;
    await this.settleDraft(cardId, source.path, (canvasId) => freeNotePath(this.store, canvasId, text));
  }

  async nameNote(cardId: string, path: string, text: string): Promise<void> {
    if (!isDraftPath(path)) return;
    await this.settleDraft(cardId, path, async (canvasId) => {
      const card = this.app.scene.cards.get(cardId);
      if (!card) throw new Error("The note's card is gone");
      const folder = await this.store.attachmentFolderFor(canvasId, card);
      return this.store.freePath(canvasId, folder, safeName(markdownTitle(text), "Note"), ".md");
    });
  }

  private async settleDraft(
    cardId: string,
    path: string,
    choose: (canvasId: string) => Promise<string>,
  ): Promise<void> {
    const writer = this.autosave();
    const named = await choose(writer.canvasId);
    const card = this.app.scene.cards.get(cardId);
    if (writer !== this.autosave() || !card || !cardPaths(card).includes(path)) return;
    writer.fileMoved(cardId, path, named);
    this.app.repath(cardId, path, named);
  }
}
