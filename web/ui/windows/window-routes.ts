/** The labels and addresses of the program's small windows. All windows load one page, which tells them apart by address. */
import type { CardRef } from "../../store/card-refs";

export const FOCUS_PAD_LABEL = "pad-focus";
export const FOCUS_PAD_URL = "/?pad=focus";

export function popOutLabel(canvasId: string, cardId: string): string {
  return `card-${canvasId.replace(/[^A-Za-z0-9]/gu, (character) => `_${character.codePointAt(0)?.toString(16)}_`)}-${cardId}`;
}

export function popOutUrl(canvasId: string, cardId: string): string {
  return `/?card=${encodeURIComponent(`${canvasId}/${cardId}`)}`;
}

function parameter(search: string, name: string): string {
  return new URLSearchParams(search.slice(search.indexOf("?") + 1)).get(name) ?? "";
}

export function parsePopOutUrl(search: string): CardRef | undefined {
  const [, canvasId, cardId] = /^([^/]+)\/(.+)$/s.exec(parameter(search, "card")) ?? [];
  return canvasId && cardId ? { canvasId, cardId } : undefined;
}

export function isFocusPadUrl(search: string): boolean {
  return parameter(search, "pad") === "focus";
}
