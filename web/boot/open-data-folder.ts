import { invoke, isShell } from "../shell/bridge";
import { DataFolderFiles } from "../store/files/data-folder-files";
import type { FileAccess } from "../store/files/file-access";
import { IndexedDbFiles } from "../store/files/indexed-db-files";

const BROWSER_DATABASE = "brindle-dev";

/** The data folder inside the shell; in an ordinary browser, a database that stands in for it. */
export async function openDataFolder(): Promise<{ fs: FileAccess }> {
  if (!isShell()) {
    const fs = new IndexedDbFiles(BROWSER_DATABASE);
    await fs.open();
    return { fs };
  }
  const folder = await invoke<{ path: string }>("data_folder");
  return { fs: new DataFolderFiles(folder.path) };
}
