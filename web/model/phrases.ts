/** "1 card", "2 cards": for nouns whose plural takes an "s". */
export function counted(count: number, noun: string): string {
  return `${count} ${noun}${count === 1 ? "" : "s"}`;
}

/** The parts that are present, on one line with a dot between them. */
export function dotted(parts: readonly (string | false | undefined)[]): string {
  return parts.filter(Boolean).join(" · ");
}

/** At most `length` UTF-16 units, never ending in half a character. */
export function truncated(text: string, length: number): string {
  return text.length <= length ? text : text.slice(0, length).replace(/[\ud800-\udbff]$/, "");
}

/** At most `length` UTF-16 units, the last of them "…" when something was cut. */
export function shortened(text: string, length: number): string {
  return text.length <= length ? text : `${truncated(text, length - 1).trimEnd()}…`;
}
