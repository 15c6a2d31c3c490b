/** The labels and arrows drawn on a canvas: their records, their edits and their reader. */
import { isFiniteNumber, isPositiveNumber, isRecord } from "./checks";
import type { Point } from "./geometry";
import { truncated } from "./phrases";

export const inkColours = ["clay", "plum", "teal", "graphite"] as const;
export type InkColour = (typeof inkColours)[number];
export const defaultInkColour: InkColour = "clay";

export const MAX_LABEL_LENGTH = 60;
/** The width on the screen of an arrow at the moment it is made. */
export const ARROW_WIDTH_PX = 2.5;
export const MIN_ARROW_WIDTH_PX = 1.8;
/** The factor of one "Thinner" or "Thicker". */
export const ARROW_WIDTH_STEP = 1.4;
/** How far one resize gesture can shrink a label. */
export const MIN_LABEL_SCALE = 0.1;

export interface InkLabel {
  id: string;
  text: string;
  x: number;
  y: number;
  sizeWorld: number;
  colour: InkColour;
}

export type ArrowEnd = { kind: "card"; cardId: string } | { kind: "point"; x: number; y: number };

export interface InkArrow {
  id: string;
  from: ArrowEnd;
  to: ArrowEnd;
  widthWorld: number;
  colour: InkColour;
}

export interface Ink {
  labels: InkLabel[];
  arrows: InkArrow[];
}

export function emptyInk(): Ink {
  return { labels: [], arrows: [] };
}

export function isInkEmpty(ink: Ink): boolean {
  return ink.labels.length === 0 && ink.arrows.length === 0;
}

export function cardArrow(id: string, fromCardId: string, toCardId: string, widthWorld: number): InkArrow {
  return {
    id,
    from: { kind: "card", cardId: fromCardId },
    to: { kind: "card", cardId: toCardId },
    widthWorld,
    colour: defaultInkColour,
  };
}

export function joinsCards(arrow: InkArrow): boolean {
  return arrow.from.kind === "card" && arrow.to.kind === "card";
}

function put<T extends { id: string }>(list: T[], entry: T): T[] {
  const index = list.findIndex(({ id }) => id === entry.id);
  return index < 0 ? [...list, entry] : list.with(index, entry);
}

/** Replaces the label of the same id, else appends. */
export function putLabel(ink: Ink, label: InkLabel): Ink {
  return { ...ink, labels: put(ink.labels, label) };
}

/** Replaces the arrow of the same id, else appends. */
export function putArrow(ink: Ink, arrow: InkArrow): Ink {
  return { ...ink, arrows: put(ink.arrows, arrow) };
}

export function dropLabel(ink: Ink, id: string): Ink {
  const labels = ink.labels.filter((label) => label.id !== id);
  return labels.length === ink.labels.length ? ink : { ...ink, labels };
}

function dropArrows(ink: Ink, goes: (arrow: InkArrow) => boolean): Ink {
  return ink.arrows.some(goes) ? { ...ink, arrows: ink.arrows.filter((arrow) => !goes(arrow)) } : ink;
}

export function dropArrow(ink: Ink, id: string): Ink {
  return dropArrows(ink, (arrow) => arrow.id === id);
}

const cardOf = (end: ArrowEnd) => (end.kind === "card" ? end.cardId : undefined);

/** Returns the same ink when no arrow touches the card. */
export function dropArrowsOfCard(ink: Ink, cardId: string): Ink {
  return dropArrows(ink, (arrow) => cardOf(arrow.from) === cardId || cardOf(arrow.to) === cardId);
}

/** Ends on cards stay where they are. */
export function moveArrowPoints(arrow: InkArrow, dx: number, dy: number): InkArrow {
  const moved = (end: ArrowEnd): ArrowEnd => (end.kind === "point" ? { ...end, x: end.x + dx, y: end.y + dy } : end);
  return { ...arrow, from: moved(arrow.from), to: moved(arrow.to) };
}

export function reverseArrow(arrow: InkArrow): InkArrow {
  return { ...arrow, from: arrow.to, to: arrow.from };
}

/** Asked for every arrow of every frame, so each list of arrows is indexed once by the card that they leave. */
const arrowsByStart = new WeakMap<InkArrow[], Map<string | undefined, InkArrow[]>>();

function arrowsLeaving({ arrows }: Ink, cardId: string | undefined): InkArrow[] {
  let index = arrowsByStart.get(arrows);
  if (!index) {
    index = new Map();
    for (const arrow of arrows) {
      const siblings = index.get(cardOf(arrow.from));
      if (siblings) siblings.push(arrow);
      else index.set(cardOf(arrow.from), [arrow]);
    }
    arrowsByStart.set(arrows, index);
  }
  return index.get(cardId) ?? [];
}

/** Whether another arrow joins the same two cards the other way round. */
export function hasReverseTwin(ink: Ink, arrow: InkArrow): boolean {
  if (!joinsCards(arrow)) return false;
  return arrowsLeaving(ink, cardOf(arrow.to)).some(
    (other) => other.id !== arrow.id && cardOf(other.to) === cardOf(arrow.from),
  );
}

export function copyLabelAt(label: InkLabel, point: Point, newId: string): InkLabel {
  return { ...label, id: newId, x: point.x, y: point.y };
}

/** The middle of the copy's free ends lands on the point. */
export function copyArrowAt(arrow: InkArrow, point: Point, newId: string): InkArrow {
  const [first, second = first] = [arrow.from, arrow.to].filter((end) => end.kind === "point");
  const copy = { ...arrow, id: newId };
  if (!first || !second) return copy;
  return moveArrowPoints(copy, point.x - (first.x + second.x) / 2, point.y - (first.y + second.y) / 2);
}

export function cleanLabelText(text: string): string {
  return truncated(text.replace(/\s+/g, " ").trim(), MAX_LABEL_LENGTH);
}

const readColour = (value: unknown) => inkColours.find((colour) => colour === value) ?? defaultInkColour;

function readLabel(value: unknown): InkLabel | undefined {
  if (!isRecord(value)) return undefined;
  const { id, x, y, sizeWorld } = value;
  const text = typeof value.text === "string" ? cleanLabelText(value.text) : "";
  if (typeof id !== "string" || !text || !isFiniteNumber(x) || !isFiniteNumber(y) || !isPositiveNumber(sizeWorld))
    return undefined;
  return { id, text, x, y, sizeWorld, colour: readColour(value.colour) };
}

function readEnd(value: unknown): ArrowEnd | undefined {
  if (!isRecord(value)) return undefined;
  const { kind, cardId, x, y } = value;
  if (kind === "card" && typeof cardId === "string") return { kind, cardId };
  return kind === "point" && isFiniteNumber(x) && isFiniteNumber(y) ? { kind, x, y } : undefined;
}

function readArrow(value: unknown): InkArrow | undefined {
  if (!isRecord(value)) return undefined;
  const { id, widthWorld } = value;
  const from = readEnd(value.from);
  const to = readEnd(value.to);
  if (typeof id !== "string" || !from || !to || !isPositiveNumber(widthWorld)) return undefined;
  return { id, from, to, widthWorld, colour: readColour(value.colour) };
}

function readList<T>(value: unknown, read: (entry: unknown) => T | undefined): T[] {
  return Array.isArray(value) ? value.flatMap((entry) => read(entry) ?? []) : [];
}

/** Entries that are not sound are dropped. */
export function readInk(value: unknown): Ink {
  if (!isRecord(value)) return emptyInk();
  return { labels: readList(value.labels, readLabel), arrows: readList(value.arrows, readArrow) };
}
