import type { Card } from "../../model/card";
import { DataStore } from "../data-store";
import type { FileAccess } from "../files/file-access";

export const NOW = new Date("2026-03-01T10:00:00.000Z");
export const CANVAS = "Trip";

export function noteCard(id: string, changes: Partial<Card> = {}): Card {
  return {
    id,
    title: "Idea",
    type: "document",
    rect: { x: 0, y: 0, w: 1, h: 1 },
    hours: 1,
    progress: 0,
    source: { kind: "markdown", path: "Notes/Idea.md" },
    estimate: { kind: "manual" },
    createdAt: NOW.toISOString(),
    updatedAt: NOW.toISOString(),
    ...changes,
  };
}

export function pageCard(id: string, pagePath: string, changes: Partial<Card> = {}): Card {
  const source = {
    kind: "link",
    url: "https://example.org/",
    type: "article",
    domain: "example.org",
    pagePath,
  } as const;
  return noteCard(id, { type: "article", source, ...changes });
}

export function attached(...paths: string[]): Pick<Card, "attachments"> {
  return {
    attachments: paths.map((path, index) => ({ id: `a${index}`, kind: "file", name: path, path, addedAt: "" })),
  };
}

/** An open store with the one canvas `CANVAS`, which holds these files. */
export async function storeWith(fs: FileAccess, files: Record<string, string> = {}): Promise<DataStore> {
  const store = new DataStore(fs);
  await store.open(NOW);
  await store.createCanvas(CANVAS, NOW);
  await Promise.all(Object.entries(files).map(([path, text]) => fs.writeText(`canvases/${CANVAS}/${path}`, text)));
  return store;
}

/** The text of every file below a folder, by its path in that folder. */
export async function filesIn(fs: FileAccess, folder = `canvases/${CANVAS}`): Promise<Record<string, string>> {
  const entries = await Promise.all(
    (await fs.list(folder)).map(async (name): Promise<[string, string][]> => {
      const path = `${folder}/${name}`;
      if (!(await fs.isFolder(path)))
        return [[name, (await fs.readText(path)) ?? new TextDecoder().decode(await fs.readBytes(path))]];
      return Object.entries(await filesIn(fs, path)).map(([inner, text]) => [`${name}/${inner}`, text]);
    }),
  );
  return Object.fromEntries(entries.flat());
}

/** The same files, except that the n-th operation (from 0) fails. */
export function failingAt(fs: FileAccess, n: number): { files: FileAccess; calls(): number } {
  let calls = 0;
  const files = new Proxy(fs, {
    get: (target, name: keyof FileAccess) => {
      const method = target[name];
      return (
        method &&
        ((...args: unknown[]) =>
          calls++ === n ? Promise.reject(new Error("disk failure")) : Reflect.apply(method, target, args))
      );
    },
  });
  return { files, calls: () => calls };
}

/** A one-hour task whose top-left corner is at (x, y). */
export function taskAt(id: string, x: number, y: number, changes: Partial<Card> = {}): Card {
  return noteCard(id, { title: id, type: "task", source: { kind: "manual" }, rect: { x, y, w: 1, h: 1 }, ...changes });
}
