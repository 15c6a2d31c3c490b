const QUOTED_TITLE_LENGTH = 48;

/** A text longer than `limit` characters is cut to one fewer and "…", and never through a surrogate pair. */
export function cutText(text: string, limit: number): string {
  const characters = [...text];
  return characters.length <= limit
    ? text
    : `${characters
        .slice(0, limit - 1)
        .join("")
        .trimEnd()}…`;
}

/** A card's title as a question about deleting it quotes it. */
export function confirmTitle(title: string): string {
  return cutText(title.trim() || "this card", QUOTED_TITLE_LENGTH);
}

/** A card's title as a list shows it. */
export function listTitle(title: string): string {
  return title.trim() || "Untitled card";
}
