import { shortened } from "../../model/phrases";

const QUOTED_TITLE_LENGTH = 48;

/** A card's title as a question about deleting it quotes it. */
export function confirmTitle(title: string): string {
  return shortened(title.trim() || "this card", QUOTED_TITLE_LENGTH);
}

/** A card's title as a list shows it. */
export function listTitle(title: string): string {
  return title.trim() || "Untitled card";
}
