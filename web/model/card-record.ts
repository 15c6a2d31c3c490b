/** Reads a stored or pasted card: older forms are migrated, bad members dropped, unknown members kept. */
import { type Attachment, type Card, type CardSource, isCardType, typeForSource, type Unit } from "./card";
import { isFiniteNumber, isRecord } from "./checks";
import { isWaveform } from "./waveform";

type Stored = Record<string, unknown>;
type StoredCard = Stored & { id: string; hours: number; source: Stored; estimate: Stored };

/** Members of a source that texts and paths are made from, and that would throw there if they were no text. */
const SOURCE_TEXTS = ["author", "assetPath", "path", "pagePath"];

const hasTexts = (value: Stored, ...keys: string[]) => keys.every((key) => typeof value[key] === "string");
const hasNumbers = (value: unknown, ...keys: string[]) =>
  isRecord(value) && keys.every((key) => isFiniteNumber(value[key]));
const isTextOrAbsent = (value: unknown) => value === undefined || typeof value === "string";

export function isAttachment(value: unknown): value is Attachment {
  if (!isRecord(value) || !hasTexts(value, "id", "addedAt")) return false;
  switch (value.kind) {
    case "link":
      return hasTexts(value, "url", "title");
    case "note":
      return hasTexts(value, "path");
    case "image":
      return hasTexts(value, "name", "path");
    case "file":
      return hasTexts(value, "name", "path") && isTextOrAbsent(value.preview);
    default:
      return false;
  }
}

function isUnit(value: unknown): value is Unit {
  return (
    isRecord(value) &&
    hasTexts(value, "id", "title") &&
    isFiniteNumber(value.hours) &&
    typeof value.done === "boolean" &&
    isTextOrAbsent(value.section)
  );
}

function isBasis(value: unknown): boolean {
  if (!isRecord(value)) return false;
  if (value.measure === "duration") return isFiniteNumber(value.seconds);
  return (value.measure === "words" || value.measure === "pages") && isFiniteNumber(value.count);
}

function hasCardShape(value: unknown): value is StoredCard {
  return (
    isRecord(value) &&
    hasTexts(value, "id", "title") &&
    hasNumbers(value, "hours", "progress") &&
    hasNumbers(value.rect, "x", "y", "w", "h") &&
    isRecord(value.source) &&
    isRecord(value.estimate)
  );
}

/** `hasNotes` marks the one note that a card could have before it had attachments. */
function readAttachments(card: StoredCard, hasNotes: unknown): Attachment[] {
  const attachments = Array.isArray(card.attachments) ? card.attachments.filter(isAttachment) : [];
  if (hasNotes !== true) return attachments;
  const addedAt = typeof card.updatedAt === "string" ? card.updatedAt : new Date(0).toISOString();
  return [{ id: `${card.id}-note`, kind: "note", path: `notes/${card.id}.md`, addedAt }, ...attachments];
}

/** Units were once stored as a bare list of done flags. */
function migrateUnitFlags(card: StoredCard, flags: unknown[]): void {
  card.units = flags.map((done, index) => ({
    id: `${card.id}-u${index + 1}`,
    title: `Unit ${index + 1}`,
    hours: card.hours / flags.length,
    done: Boolean(done),
  }));
  card.progress = flags.length > 0 ? flags.filter(Boolean).length / flags.length : 0;
}

function keepList(card: Stored, key: string, list: unknown[]): void {
  if (list.length > 0) card[key] = list;
  else delete card[key];
}

/** Nothing when the value lacks a card's core members, or its numbers are not finite. */
export function readCardRecord(value: unknown): Card | undefined {
  if (!hasCardShape(value)) return undefined;
  const card: StoredCard = { ...value, source: { ...value.source } };
  delete card.notes;
  delete card.hasNotes;

  for (const key of SOURCE_TEXTS) if (!isTextOrAbsent(card.source[key])) delete card.source[key];
  if (!isCardType(card.type)) card.type = typeForSource(card.source as CardSource);
  if (card.estimate.kind === "derived" && !isBasis(card.estimate.basis)) card.estimate = { kind: "manual" };
  if (!isTextOrAbsent(card.cover)) delete card.cover;
  if (!isWaveform(card.waveform)) delete card.waveform;
  keepList(card, "attachments", readAttachments(card, value.hasNotes));
  if (isRecord(card.units) && Array.isArray(card.units.done)) migrateUnitFlags(card, card.units.done);
  keepList(card, "units", Array.isArray(card.units) ? card.units.filter(isUnit) : []);
  return card as unknown as Card;
}
