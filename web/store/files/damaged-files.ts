import type { FileAccess } from "./file-access";
import { guardedFiles } from "./guarded-files";

const COPY_SUFFIX = ".damaged";

/** `<path>.damaged`, else `<path>.damaged-2` and so on: an earlier copy is never replaced. */
async function freeCopyPath(files: FileAccess, path: string): Promise<string> {
  for (let number = 1; ; number += 1) {
    const copy = `${path}${COPY_SUFFIX}${number === 1 ? "" : `-${number}`}`;
    if (!(await files.exists(copy))) return copy;
  }
}

/**
 * Another file access that keeps each file it was told it could not read (`damaged`) beside itself, byte for byte,
 * before the first write or removal that would replace it. A copy that fails fails that change, and is tried again
 * with the next one.
 */
export function keepingDamaged(files: FileAccess): FileAccess {
  const damaged = new Set<string>();
  const keeping = new Map<string, Promise<void>>();

  const copy = async (path: string) => {
    const content = await files
      .readBytes(path)
      .then(async (bytes) => bytes ?? (await files.readText(path)))
      .catch((error) => {
        // Nothing of it can be read, so nothing of it can be kept either.
        console.warn(`Couldn't keep a copy of the damaged file ${path}`, error);
        return undefined;
      });
    if (content === undefined) return;
    const copyPath = await freeCopyPath(files, path);
    await (typeof content === "string" ? files.writeText(copyPath, content) : files.writeBytes(copyPath, content));
    console.warn(`The damaged file ${path} was kept as ${copyPath} before it was replaced`);
  };

  const keep = (path: string): Promise<void> => {
    const running = keeping.get(path);
    if (running) return running;
    if (!damaged.delete(path)) return Promise.resolve();
    const kept = copy(path)
      .catch((error) => {
        damaged.add(path);
        throw error;
      })
      .finally(() => keeping.delete(path));
    keeping.set(path, kept);
    return kept;
  };

  return {
    ...guardedFiles(files, (change, path) => keep(path).then(change)),
    damaged: (path) => {
      if (!keeping.has(path)) damaged.add(path);
    },
  };
}
