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

/** Markdown goes last, so that a copy which holds a page's text also holds its pictures. */
export async function copyFolder(fs: FileAccess, from: string, to: string): Promise<void> {
  const names = (await fs.list(from)).sort((a, b) => Number(a.endsWith(".md")) - Number(b.endsWith(".md")));
  for (const name of names) {
    const copy = (await fs.isFolder(`${from}/${name}`)) ? copyFolder : copyEntry;
    await copy(fs, `${from}/${name}`, `${to}/${name}`);
  }
}

/** A move that fails part-way leaves its source in place. */
export async function moveFile(fs: FileAccess, from: string, to: string): Promise<void> {
  if (await copyEntry(fs, from, to)) await fs.remove(from);
}

/** Copies a file, or all files below a folder, but overwrites nothing. */
export async function copyMissing(fs: FileAccess, from: string, to: string): Promise<void> {
  if (await fs.isFolder(from)) {
    for (const name of await fs.list(from)) await copyMissing(fs, `${from}/${name}`, `${to}/${name}`);
  } else if (!(await fs.exists(to))) await copyEntry(fs, from, to);
}
