const RADIX = 36;
const TIME_DIGITS = 9;
const RANDOM_DIGITS = 10;

/** An identifier for a card, group, attachment, label or arrow. Identifiers sort by their creation time. */
export function newId(timeMs: number = Date.now()): string {
  let id = Math.floor(timeMs).toString(RADIX).padStart(TIME_DIGITS, "0");
  for (const byte of crypto.getRandomValues(new Uint8Array(RANDOM_DIGITS))) id += (byte % RADIX).toString(RADIX);
  return id;
}
