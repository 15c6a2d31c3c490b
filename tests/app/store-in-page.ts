import { DataFolderFiles } from "../../web/store/files/data-folder-files";
import { storeCases } from "../../web/store/testing/store-cases";

declare global {
  var runStoreCase: (name: string, dataFolder: string) => Promise<void> | undefined;
}

let folders = 0;

globalThis.runStoreCase = (name, dataFolder) =>
  storeCases[name]?.(() => new DataFolderFiles(`${dataFolder}/case ${folders++}`));
