import type { Picture } from "../model/resolution";

const EXTENSIONS = new Map([
  ["image/jpeg", "jpg"],
  ["image/png", "png"],
  ["image/webp", "webp"],
  ["image/gif", "gif"],
  ["image/avif", "avif"],
  ["image/svg+xml", "svg"],
]);

/** Always one of six picture extensions, whatever the server or the address says. */
export function coverExtension(contentType: string | null | undefined, address: string): string {
  const stated = EXTENSIONS.get(contentType?.split(";")[0]?.trim().toLowerCase() ?? "");
  const ending = /\.(\w+)$/.exec(address.split(/[?#]/)[0] ?? "")?.[1]?.toLowerCase();
  return stated ?? [...EXTENSIONS.values()].find((extension) => extension === ending) ?? "jpg";
}

const SIGNATURE_BYTES = 1024;
const SIGNATURES: [extension: string, start: RegExp][] = [
  ["jpg", /^\xff\xd8\xff/],
  ["png", /^\x89PNG/],
  ["gif", /^GIF8/],
  ["webp", /^RIFF.{4}WEBP/s],
  ["avif", /^.{4}ftypavi[fs]/s],
  ["svg", /^(?!.*<html).*<svg[\s>]/is],
];

/** The bytes as a picture of the kind that they really are; nothing when they are no picture. */
export function asPicture(bytes: Uint8Array | undefined): Picture | undefined {
  if (!bytes) return undefined;
  const start = String.fromCharCode(...bytes.subarray(0, SIGNATURE_BYTES));
  const extension = SIGNATURES.find(([, signature]) => signature.test(start))?.[0];
  return extension ? { bytes, extension } : undefined;
}
