// The look must never depend on the browser's storage working, so every failure reads as "nothing stored".

export function readStored(key: string): string | undefined {
  try {
    return localStorage.getItem(key) ?? undefined;
  } catch {
    return undefined;
  }
}

export function store(key: string, text: string): void {
  try {
    localStorage.setItem(key, text);
  } catch {
    // The choice still holds for this window; only the next start will not know it early.
  }
}
