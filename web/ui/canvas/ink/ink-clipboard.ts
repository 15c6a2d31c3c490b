// A label or an arrow travels as text, in the same envelope as a copied card.

import { isRecord, parseJson } from "../../../model/checks";
import { newId } from "../../../model/ids";
import { copyArrowAt, copyLabelAt, putArrow, putLabel, readInk } from "../../../model/ink";
import { freeArrow } from "../../../model/ink-geometry";
import { inkContext } from "../paint/ink-context";
import type { InkCanvas } from "./ink-canvas";
import type { InkKind, InkSelection } from "./ink-selection";

/** A copied arrow lets go of its cards, since it may be pasted where they are not. */
export function copyInk(canvas: InkCanvas, { label, arrow }: InkSelection): string | undefined {
  const envelope = (kind: InkKind, item: object) => JSON.stringify({ pelmarsh: 1, kind, [kind]: item }, null, 2);
  if (label) return envelope("label", label);
  const free = arrow && freeArrow(arrow, inkContext(canvas).rectOf);
  return free && envelope("arrow", free);
}

/** Answers false for any text that is not a copied label or arrow. */
export function pasteInk(canvas: InkCanvas, selection: InkSelection, text: string): boolean {
  const trimmed = text.trim();
  const value = trimmed.startsWith("{") ? parseJson(trimmed) : undefined;
  if (!isRecord(value) || value.pelmarsh !== 1) return false;
  const {
    labels: [label],
    arrows: [arrow],
  } = readInk({ labels: [value.label], arrows: [value.arrow] });
  const id = newId();
  if (value.kind === "label" && label) {
    canvas.setInk(putLabel(canvas.ink, copyLabelAt(label, canvas.placementPoint(), id)), "pasting a label");
  } else if (value.kind === "arrow" && arrow) {
    canvas.setInk(putArrow(canvas.ink, copyArrowAt(arrow, canvas.placementPoint(), id)), "pasting an arrow");
  } else {
    return false;
  }
  selection.select(value.kind, id);
  return true;
}
