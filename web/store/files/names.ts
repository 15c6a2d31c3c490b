const MAX_NAME_CHARACTERS = 80;
const MAX_EXTENSION_CHARACTERS = 32;
/** A file name holds 255 bytes; the rest is room for a number, an extension and ".tmp". */
const MAX_NAME_BYTES = 208;

// biome-ignore lint/suspicious/noControlCharactersInRegex: control characters are what no file system accepts
const FORBIDDEN = /[<>:"/\\|?*\u0000-\u001f\u007f]+/g;
const DEVICE_NAME = /^(con|prn|aux|nul|com[1-9]|lpt[1-9])$/i;
/** They turn the text around them, so that "txt.exe" can show as "exe.txt". */
const BIDI_CONTROLS = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/g;

function trimEnds(text: string): string {
  return text.replace(/^[\s.]+/, "").replace(/(?<![\s.])[\s.]+$/, "");
}

function cutToFit(text: string): string {
  const fitting = new TextEncoder().encodeInto(text, new Uint8Array(MAX_NAME_BYTES)).read;
  return [...text.slice(0, fitting)].slice(0, MAX_NAME_CHARACTERS).join("");
}

/** The text as a name that every supported file system accepts. */
export function safeName(text: string, fallback: string): string {
  const plain = text.toWellFormed().replace(BIDI_CONTROLS, "").replace(FORBIDDEN, " ");
  const name = trimEnds(cutToFit(trimEnds(plain.replace(/\s+/g, " "))));
  if (!name) return fallback;
  return DEVICE_NAME.test(name) ? `${name}_` : name;
}

/** `extension` is empty or begins with its dot. */
export function splitFileName(fileName: string, fallback: string): { stem: string; extension: string } {
  const name = fileName.slice(Math.max(fileName.lastIndexOf("/"), fileName.lastIndexOf("\\")) + 1);
  const dot = name.lastIndexOf(".");
  if (dot <= 0 || dot === name.length - 1) return { stem: safeName(name, fallback), extension: "" };
  const letters = name
    .slice(dot + 1)
    .replace(/[^a-z0-9]/gi, "")
    .toLowerCase()
    .slice(0, MAX_EXTENSION_CHARACTERS);
  return { stem: safeName(name.slice(0, dot), fallback), extension: letters && `.${letters}` };
}

export function freeName(stem: string, extension: string, isTaken: (name: string) => boolean): string {
  let name = stem + extension;
  for (let number = 2; isTaken(name); number++) name = `${stem} ${number}${extension}`;
  return name;
}
