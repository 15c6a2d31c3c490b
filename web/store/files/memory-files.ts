import type { FileAccess, FileBytes } from "./file-access";

/** Each entry holds either text or bytes. A folder exists while some path lies under it. */
export class MemoryFiles implements FileAccess {
  protected readonly entries = new Map<string, string | Uint8Array>();

  paths(): string[] {
    return [...this.entries.keys()].sort();
  }

  async readText(path: string): Promise<string | undefined> {
    return this.textAt(path);
  }

  async writeText(path: string, text: string): Promise<void> {
    await this.put(path, text);
  }

  async appendText(path: string, text: string): Promise<void> {
    await this.put(path, (this.textAt(path) ?? "") + text);
  }

  async readBytes(path: string): Promise<Uint8Array | undefined> {
    const content = this.entries.get(path);
    return typeof content === "string" ? undefined : content;
  }

  async writeBytes(path: string, bytes: FileBytes): Promise<void> {
    await this.put(path, bytes instanceof Blob ? new Uint8Array(await bytes.arrayBuffer()) : bytes);
  }

  async list(folder: string): Promise<string[]> {
    const start = folder ? folder.length + 1 : 0;
    return [...new Set(this.pathsUnder(folder).map((path) => path.slice(start).split("/", 1).join()))].sort();
  }

  async remove(path: string): Promise<void> {
    await this.drop([path, ...this.pathsUnder(path)].filter((stored) => this.entries.has(stored)));
  }

  async exists(path: string): Promise<boolean> {
    return this.entries.has(path) || this.pathsUnder(path).length > 0;
  }

  async isFolder(path: string): Promise<boolean> {
    return this.pathsUnder(path).length > 0;
  }

  async locate(): Promise<undefined> {
    return undefined;
  }

  protected async put(path: string, content: string | Uint8Array): Promise<void> {
    this.entries.set(path, content);
  }

  protected async drop(paths: string[]): Promise<void> {
    for (const path of paths) this.entries.delete(path);
  }

  private textAt(path: string): string | undefined {
    const content = this.entries.get(path);
    return typeof content === "string" ? content : undefined;
  }

  private pathsUnder(folder: string): string[] {
    const prefix = folder ? `${folder}/` : "";
    return [...this.entries.keys()].filter((path) => path.startsWith(prefix));
  }
}
