/** The notes, pictures, files and links added to a card. */
import type { Attachment, Card } from "./card";
import { fileExtension, fileTypeOf, isPictureName } from "./file-types";
import { newId } from "./ids";
import { counted, dotted } from "./phrases";

export type AttachmentOf<Kind extends Attachment["kind"]> = Extract<Attachment, { kind: Kind }>;
export type TileKind = "note" | "image" | "page" | "audio" | "video" | "icon";

/** Chooses the canvas-relative path of a new attachment's file. */
export type AttachmentPath = (id: string, extension: string) => string;

const displayRanks: Record<Attachment["kind"], number> = { note: 0, image: 1, file: 2, link: 2 };

export function newFileAttachment(
  name: string,
  pathOf: AttachmentPath,
  now: Date = new Date(),
): AttachmentOf<"image" | "file"> {
  const id = newId(now.getTime());
  const kind = isPictureName(name) ? "image" : "file";
  return { id, kind, name, path: pathOf(id, fileExtension(name)), addedAt: now.toISOString() };
}

export function noteAttachment(pathOf: AttachmentPath, now: Date = new Date()): AttachmentOf<"note"> {
  const id = newId(now.getTime());
  return { id, kind: "note", path: pathOf(id, "md"), addedAt: now.toISOString() };
}

export function linkAttachment(url: string, now: Date = new Date()): AttachmentOf<"link"> {
  return { id: newId(now.getTime()), kind: "link", url, title: linkTitle(url), addedAt: now.toISOString() };
}

/** The address without its scheme, "www." and final "/". */
export function linkTitle(url: string): string {
  return url
    .replace(/^[a-z][a-z\d+.-]*:\/\//i, "")
    .replace(/^www\./i, "")
    .replace(/\/$/, "");
}

/** Only a file has a preview; other kinds come back unchanged. */
export function withPreview(attachment: Attachment, preview: string): Attachment {
  return attachment.kind === "file" ? { ...attachment, preview } : attachment;
}

export function previewOf(attachment: Attachment): string | undefined {
  return attachment.kind === "file" ? attachment.preview : undefined;
}

export function repathAttachment(attachment: Attachment, map: (path: string) => string): Attachment {
  if (attachment.kind === "link") return attachment;
  const moved = { ...attachment, path: map(attachment.path) };
  const preview = previewOf(attachment);
  return preview ? withPreview(moved, map(preview)) : moved;
}

export function attachmentLabel(attachment: Attachment): string {
  if (attachment.kind === "note") return "Note";
  return attachment.kind === "link" ? attachment.title : attachment.name;
}

export function tileKind(attachment: Attachment): TileKind {
  if (attachment.kind === "link") return "icon";
  if (attachment.kind !== "file") return attachment.kind;
  if (attachment.preview) return "page";
  const type = fileTypeOf(attachment.name);
  return type === "audio" || type === "video" ? type : "icon";
}

export function canBecomeCard(attachment: Attachment): boolean {
  if (attachment.kind === "note") return false;
  return attachment.kind === "link" || fileTypeOf(attachment.name) !== undefined;
}

/** Notes, then pictures, then files and links, each in the order in which they were added. */
export function sortedAttachments(card: Card): Attachment[] {
  return card.attachments?.toSorted((a, b) => displayRanks[a.kind] - displayRanks[b.kind]) ?? [];
}

export function findAttachment(card: Card, id: string): Attachment | undefined {
  return card.attachments?.find((attachment) => attachment.id === id);
}

export function attachmentCount(card: Card): number {
  return card.attachments?.length ?? 0;
}

function countOfKind(card: Card, kind: Attachment["kind"]): number {
  return card.attachments?.filter((attachment) => attachment.kind === kind).length ?? 0;
}

export function noteCount(card: Card): number {
  return countOfKind(card, "note");
}

const countedIfAny = (count: number, noun: string) => count > 0 && counted(count, noun);

/** "1 note · 2 attachments" */
export function notesSummary(card: Card): string {
  const notes = noteCount(card);
  return dotted([countedIfAny(notes, "note"), countedIfAny(attachmentCount(card) - notes, "attachment")]);
}

/** "2 images · 1 file · 3 links" */
export function filesSummary(card: Card): string {
  return dotted((["image", "file", "link"] as const).map((kind) => countedIfAny(countOfKind(card, kind), kind)));
}

export function addAttachments(card: Card, added: readonly Attachment[]): Card {
  return added.length === 0 ? card : { ...card, attachments: [...(card.attachments ?? []), ...added] };
}

/** Returns the same card when it has no such attachment, so callers can skip the save. */
export function withoutAttachment(card: Card, id: string): Card {
  if (!findAttachment(card, id)) return card;
  const { attachments = [], ...bare } = card;
  const kept = attachments.filter((attachment) => attachment.id !== id);
  return kept.length > 0 ? { ...card, attachments: kept } : bare;
}

/** Each attachment's file, followed by its preview. */
export function attachmentPaths(card: Card): string[] {
  return (card.attachments ?? []).flatMap((attachment) => {
    if (attachment.kind === "link") return [];
    const preview = previewOf(attachment);
    return preview ? [attachment.path, preview] : [attachment.path];
  });
}
