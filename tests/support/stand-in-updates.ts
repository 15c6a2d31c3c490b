/** Releases signed with the real minisign tool, and the update routes of docs/service.md that offer them. */

import { execFileSync } from "node:child_process";
import { readFileSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { json, type Routes } from "./loopback-server";

export interface SigningKey {
  secretFile: string;
  /** The program's form of the public key: the Base64 text of the whole public-key file. */
  publicKey: string;
}

/** A throwaway key pair without a password, in `folder`. */
export function makeSigningKey(folder: string, name = "release"): SigningKey {
  const [publicFile, secretFile] = [join(folder, `${name}.pub`), join(folder, `${name}.key`)];
  execFileSync("minisign", ["-G", "-W", "-p", publicFile, "-s", secretFile], { stdio: "ignore" });
  return { secretFile, publicKey: readFileSync(publicFile).toString("base64") };
}

const ARCHES: Record<string, string> = { x64: "x86_64", arm64: "aarch64", ia32: "i686", arm: "armv7" };
/** What a release is built for, as the update service and the signature name it: this machine. */
export const THIS_TARGET = `linux/${ARCHES[process.arch] ?? "unknown"}`;

export interface Signing {
  /** Named in the trusted comment, as a release is signed. */
  version: string;
  target?: string;
  /** The legacy form instead of the prehashed one. */
  legacy?: boolean;
}

/** The text of the `.minisig` file for `bytes`, whose trusted comment names the release's version and target. */
export function sign(key: SigningKey, bytes: Uint8Array, folder: string, signing: Signing): string {
  const { version, target = THIS_TARGET, legacy = false } = signing;
  const file = join(folder, "signed");
  writeFileSync(file, bytes);
  const form = legacy ? ["-l"] : [];
  const comment = `version:${version} target:${target}`;
  execFileSync("minisign", ["-S", ...form, "-s", key.secretFile, "-m", file, "-t", comment], { stdio: "ignore" });
  return readFileSync(`${file}.minisig`, "utf8");
}

export interface Release {
  version: string;
  bytes: Uint8Array;
  /** The `.minisig` text. */
  signature: string;
}

/** Offers `release` to every version that asks; with none, says that there is nothing newer. */
export function updateRoutes(release: Release | undefined): Routes {
  return {
    "/v1/update/*": ({ url }) =>
      release
        ? json({
            version: release.version,
            url: `${url.origin}/downloads/brindle-${release.version}`,
            signature: Buffer.from(release.signature).toString("base64"),
            notes: "",
            pub_date: new Date(0).toISOString(),
          })
        : { status: 204 },
    "/downloads/*": () => (release ? { type: "application/octet-stream", body: release.bytes } : { status: 404 }),
  };
}
