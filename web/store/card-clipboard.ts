import type { Card } from "../model/card";
import { readCardRecord } from "../model/card-record";
import { isRecord, parseJson } from "../model/checks";

/** One card as plain text, as copy and paste carry it between canvases and windows. */
export interface CardClipboard {
  pelmarsh: 1;
  kind: "card";
  canvasId: string;
  card: Card;
}

export function cardClipboardText(canvasId: string, card: Card): string {
  return JSON.stringify({ pelmarsh: 1, kind: "card", canvasId, card } satisfies CardClipboard, null, 2);
}

export function readCardClipboard(text: string): CardClipboard | undefined {
  const trimmed = text.trim();
  const value = trimmed.startsWith("{") ? parseJson(trimmed) : undefined;
  if (!isRecord(value) || value.pelmarsh !== 1 || value.kind !== "card") return undefined;
  const card = readCardRecord(value.card);
  const { canvasId } = value;
  return card && typeof canvasId === "string" ? { pelmarsh: 1, kind: "card", canvasId, card } : undefined;
}
