import type { FileType } from "./card";

const extensions: [FileType, string[]][] = [
  ["pdf", ["pdf"]],
  ["epub", ["epub"]],
  ["document", ["docx"]],
  ["text", ["txt", "md", "markdown"]],
  ["audio", ["mp3", "m4a", "aac", "wav", "ogg", "oga", "opus", "flac", "aiff", "aif"]],
  ["video", ["mp4", "m4v", "mov", "webm", "mkv"]],
];

const pictureExtensions = ["png", "jpg", "jpeg", "gif", "webp", "avif", "bmp", "svg"];

/** In lower case and without the dot; empty when there is none. */
export function fileExtension(name: string): string {
  const dot = name.lastIndexOf(".");
  return dot < 0 ? "" : name.slice(dot + 1).toLowerCase();
}

/** Nothing for a file that cannot be a card. */
export function fileTypeOf(name: string): FileType | undefined {
  const extension = fileExtension(name);
  return extensions.find(([, known]) => known.includes(extension))?.[0];
}

export function isPictureName(name: string): boolean {
  return pictureExtensions.includes(fileExtension(name));
}

export function fileTitle(name: string): string {
  const dot = name.lastIndexOf(".");
  return (dot > 0 ? name.slice(0, dot) : name).replace(/[_-]+/g, " ").trim() || name;
}
