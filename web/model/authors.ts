const NAME_SUFFIX = /^(?:jr|sr|ii|iii|iv|ph\.?d|md)\.?$/i;

/** The distinct names of a comma-separated list. A suffix such as "Jr." stays with its name. */
export function splitAuthors(text: string): string[] {
  const names: string[] = [];
  for (const piece of text.split(",").map((part) => part.trim())) {
    if (piece) names.push(names.length > 0 && NAME_SUFFIX.test(piece) ? `${names.pop()}, ${piece}` : piece);
  }
  return [...new Set(names)];
}

/** One or two names in full; of more, the first and a count. */
export function authorLine(text: string): string {
  const names = splitAuthors(text);
  return names.length <= 2 ? names.join(", ") : `${names[0]} and ${names.length - 1} others`;
}
