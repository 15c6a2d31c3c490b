import type { FileAccess } from "./file-access";

/** Answers whether there was a file to copy. */
export async function copyEntry(fs: FileAccess, from: string, to: string): Promise<boolean> {
  const bytes = await fs.readBytes(from);
  if (bytes) {
    await fs.writeBytes(to, bytes);
    return true;
  }
  const text = await fs.readText(from);
  if (text === undefined) return false;
  await fs.writeText(to, text);
  return true;
}

export async function copyFolder(fs: FileAccess, from: string, to: string): Promise<void> {
  for (const name of await fs.list(from)) {
    const copy = (await fs.isFolder(`${from}/${name}`)) ? copyFolder : copyEntry;
    await copy(fs, `${from}/${name}`, `${to}/${name}`);
  }
}

/** A move that fails part-way leaves its source in place. */
export async function moveFile(fs: FileAccess, from: string, to: string): Promise<void> {
  if (await copyEntry(fs, from, to)) await fs.remove(from);
}

export async function moveFolder(fs: FileAccess, from: string, to: string): Promise<void> {
  await copyFolder(fs, from, to);
  await fs.remove(from);
}
