import { isRecord, parseJson } from "../../model/checks";
import { dropArrow } from "../../model/ink";
import type { Group } from "../../model/scene";
import type { DataStore } from "../../store/data-store";
import type { FileAccess } from "../../store/files/file-access";
import { canvasPath, cardFilePath, GROUPS_FOLDER, groupFilePath } from "../../store/layout";

/** Lies in a canvas's hidden folder while a plan is being written, and names all that the plan writes. */
export const PLAN_JOURNAL_FILE = ".brindle/plan-landing.json";

/** What a plan writes: its texts (canvas-relative paths), its cards and its arrows. */
export interface PlanWrites {
  notes: string[];
  cards: string[];
  arrows: string[];
}

const isTextList = (value: unknown): value is string[] =>
  Array.isArray(value) && value.every((item) => typeof item === "string");

function readWrites(text: string): PlanWrites | undefined {
  const value = parseJson(text);
  if (!isRecord(value)) return undefined;
  const { notes, cards, arrows } = value;
  return isTextList(notes) && isTextList(cards) && isTextList(arrows) ? { notes, cards, arrows } : undefined;
}

/**
 * Makes a plan land whole or not at all. Before the first of its files is written, the journal names them all; once the
 * last has been written, the journal goes. A journal found at start belongs to a plan that the program left half-way,
 * whose client was never told that it landed: its files are taken away again.
 */
export class PlanJournal {
  constructor(
    private readonly files: FileAccess,
    private readonly store: DataStore,
  ) {}

  /** Written whole or not at all, so that it is never half a list. */
  begin(canvasId: string, writes: PlanWrites): Promise<void> {
    return this.files.writeText(canvasPath(canvasId, PLAN_JOURNAL_FILE), JSON.stringify(writes));
  }

  end(canvasId: string): Promise<void> {
    return this.files.remove(canvasPath(canvasId, PLAN_JOURNAL_FILE));
  }

  /** Takes away what a plan wrote before the program ended. An unreadable journal names nothing to take away. */
  async undoUnfinished(canvasId: string): Promise<void> {
    const text = await this.files.readText(canvasPath(canvasId, PLAN_JOURNAL_FILE));
    if (text === undefined) return;
    const writes = readWrites(text);
    if (writes) await this.takeBack(canvasId, writes);
    await this.end(canvasId);
  }

  /** The groups and arrows first, then the cards, then their texts: cut short, it leaves no card without its text. */
  async takeBack(canvasId: string, { notes, cards, arrows }: PlanWrites): Promise<void> {
    const planned = new Set(cards);
    for (const name of await this.files.list(canvasPath(canvasId, GROUPS_FOLDER))) {
      const group = await this.readGroup(canvasId, name);
      if (!group?.cardIds.some((id) => planned.has(id))) continue;
      const cardIds = group.cardIds.filter((id) => !planned.has(id));
      if (cardIds.length > 0) await this.store.saveGroup(canvasId, { ...group, cardIds });
      else await this.files.remove(canvasPath(canvasId, groupFilePath(group.id)));
    }
    if (arrows.length > 0) {
      const ink = await this.store.readInk(canvasId);
      const kept = arrows.reduce(dropArrow, ink);
      if (kept !== ink) await this.store.saveInk(canvasId, kept);
    }
    await Promise.all(cards.map((id) => this.files.remove(canvasPath(canvasId, cardFilePath(id)))));
    await Promise.all(notes.map((path) => this.files.remove(canvasPath(canvasId, path))));
  }

  private async readGroup(canvasId: string, name: string): Promise<Group | undefined> {
    const group = parseJson((await this.files.readText(canvasPath(canvasId, `${GROUPS_FOLDER}/${name}`))) ?? "");
    if (!isRecord(group) || typeof group.id !== "string" || !isTextList(group.cardIds)) return undefined;
    return { id: group.id, title: typeof group.title === "string" ? group.title : "", cardIds: group.cardIds };
  }
}
