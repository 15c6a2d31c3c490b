import { MemoryFiles } from "./memory-files";

const OBJECT_STORE = "files";

/** The data folder of the page in an ordinary browser: read whole at `open`, and written through at each change. */
export class IndexedDbFiles extends MemoryFiles {
  private db: IDBDatabase | undefined;

  constructor(private readonly databaseName: string) {
    super();
  }

  async open(): Promise<this> {
    const db = await new Promise<IDBDatabase>((resolve, reject) => {
      const request = indexedDB.open(this.databaseName, 1);
      request.onupgradeneeded = () => request.result.createObjectStore(OBJECT_STORE);
      request.onsuccess = () => resolve(request.result);
      request.onerror = () => reject(request.error ?? new Error("IndexedDB open failed"));
    });
    await new Promise<void>((resolve, reject) => {
      const request = db.transaction(OBJECT_STORE).objectStore(OBJECT_STORE).openCursor();
      request.onsuccess = () => {
        const cursor = request.result;
        if (!cursor) return resolve();
        this.entries.set(String(cursor.key), cursor.value);
        cursor.continue();
      };
      request.onerror = () => reject(request.error ?? new Error("IndexedDB read failed"));
    });
    this.db = db;
    return this;
  }

  protected override async put(path: string, content: string | Uint8Array): Promise<void> {
    await super.put(path, content);
    await this.persist("IndexedDB write failed", (files) => files.put(content, path));
  }

  protected override async drop(paths: string[]): Promise<void> {
    await super.drop(paths);
    if (paths.length === 0) return;
    await this.persist("IndexedDB delete failed", (files) => {
      for (const path of paths) files.delete(path);
    });
  }

  private async persist(failure: string, change: (files: IDBObjectStore) => void): Promise<void> {
    const transaction = this.db?.transaction(OBJECT_STORE, "readwrite");
    if (!transaction) return;
    change(transaction.objectStore(OBJECT_STORE));
    await new Promise<void>((resolve, reject) => {
      transaction.oncomplete = () => resolve();
      transaction.onabort = () => reject(transaction.error ?? new Error(failure));
    });
  }
}
