export const fonts = {
  family: '"DM Sans", ui-sans-serif, system-ui, -apple-system, "Segoe UI", Roboto, "Helvetica Neue", Arial, sans-serif',
  mono: "ui-monospace, SFMono-Regular, Menlo, Consolas, monospace",
  hand: '"Patrick Hand", "Segoe Print", "Bradley Hand", cursive',
} as const;

/** One letter from each range that a face is split into, so that all of its files load. */
const sampleText = "aā";

let epoch = 0;

/** Goes up whenever `loadFonts` settles: a text width remembered under an earlier epoch may be a fallback font's. */
export function fontEpoch(): number {
  return epoch;
}

/** Settles once both named faces have loaded or failed. A canvas does not repaint by itself when a font arrives. */
export async function loadFonts(): Promise<void> {
  const load = async (weight: number, stack: string) =>
    document.fonts.load(`${weight} 16px ${stack.split(",")[0]}`, sampleText);
  await Promise.allSettled([load(500, fonts.family), load(400, fonts.hand)]);
  epoch++;
}
