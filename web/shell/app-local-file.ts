import { invoke, isShell } from "./bridge";

const USAGE_STORAGE_KEY = "pelmarsh.usage";

/** A small record that belongs to this installation, not to the data folder. */
export interface AppLocalFile {
  /** Nothing when the file does not exist. */
  read(): Promise<string | undefined>;
  write(text: string): Promise<void>;
}

export async function appLocalFile(name: string): Promise<AppLocalFile> {
  return {
    read: async () => (await invoke<string | null>("read_app_local_file", { name })) ?? undefined,
    write: async (text) => void (await invoke("write_app_local_file", { name, text })),
  };
}

export async function usageStorage(): Promise<AppLocalFile> {
  if (isShell()) return appLocalFile("usage.json");
  return {
    read: async () => localStorage.getItem(USAGE_STORAGE_KEY) ?? undefined,
    write: async (text) => localStorage.setItem(USAGE_STORAGE_KEY, text),
  };
}
