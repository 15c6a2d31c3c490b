/** The absolute form of a reference when that is an http or https address. */
export function webAddress(reference: unknown, base?: string): string | undefined {
  if (typeof reference !== "string" || !reference.trim()) return undefined;
  const url = URL.parse(reference, base);
  return url?.protocol === "http:" || url?.protocol === "https:" ? url.href : undefined;
}
