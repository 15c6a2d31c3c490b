import { execFileSync } from "node:child_process";
import { existsSync, readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import type { Plugin } from "vite";
import { assetSources, PACKAGES } from "./package-assets.ts";

const NOTICES = "licences/third-party-notices.txt";
const LICENCE_FILE = /^(licen[cs]e|copying|notice)([._-].*)?$/i;
const RULE = "=".repeat(72);

/**
 * The libraries of the shell, by the system package that carries their licence. The link takes none of them as a
 * static archive: nlohmann-json and tl-expected are compiled in from their headers, fmt and toml++ partly so and
 * otherwise linked, libsodium is linked. GTK, WebKitGTK, GLib, libsoup and libdbusmenu are the desktop's own, and come
 * with the system rather than with Brindle.
 */
const SHELL_LIBRARIES = [
  { name: "fmt", systemPackage: "libfmt-dev" },
  { name: "libsodium", systemPackage: "libsodium-dev" },
  { name: "nlohmann-json", systemPackage: "nlohmann-json3-dev" },
  { name: "tl-expected", systemPackage: "libexpected-dev" },
  { name: "toml++", systemPackage: "libtomlplusplus-dev" },
];

/** Packages whose prebuilt file, the one that is bundled, carries other packages inside it. */
const CARRIED_INSIDE: Record<string, string[]> = { jszip: ["immediate", "lie", "pako", "setimmediate"] };

/** Modules of the workers, which are bundled apart from the page: `workerModules` gathers them for the notices. */
const workerFiles = new Set<string>();

interface Shipped {
  name: string;
  version: string;
  licence: string;
  texts: string[];
}

/** The folder of the package that holds a file under the packages folder, nested packages included. */
function packageFolder(file: string): string | undefined {
  const inside = relative(PACKAGES, file);
  if (inside.startsWith("..")) return undefined;
  let folder = dirname(file);
  while (folder.startsWith(PACKAGES) && folder !== PACKAGES) {
    if (existsSync(join(folder, "package.json")) && readsAsPackage(folder)) return folder;
    folder = dirname(folder);
  }
  return undefined;
}

/** Some packages keep a package.json in their subfolders that only sets the module type. */
function readsAsPackage(folder: string): boolean {
  const { name, version } = JSON.parse(readFileSync(join(folder, "package.json"), "utf8"));
  return typeof name === "string" && typeof version === "string";
}

function shipped(folder: string): Shipped {
  const { name, version, license } = JSON.parse(readFileSync(join(folder, "package.json"), "utf8"));
  const files = readdirSync(folder)
    .filter((file) => LICENCE_FILE.test(file))
    .sort();
  return {
    name,
    version,
    licence: typeof license === "string" ? license : "see its licence text",
    texts: files.map((file) => readFileSync(join(folder, file), "utf8").trim()),
  };
}

/** Fails the build when a library's licence is not on this system, rather than ship the notices without it. */
function shellLibrary({ name, systemPackage }: (typeof SHELL_LIBRARIES)[number]): Shipped {
  const [, version = ""] = execFileSync("dpkg-query", ["-W", systemPackage], { encoding: "utf8" }).trim().split("\t");
  const text = readFileSync(`/usr/share/doc/${systemPackage}/copyright`, "utf8").trim();
  const licence = text.match(/^License: *(\S.*)$/m)?.[1] ?? "see its licence text";
  return { name, version, licence, texts: [text] };
}

function noticesText(packages: Shipped[]): string {
  const sections = packages.map(({ name, version, licence, texts }) =>
    [
      RULE,
      `${name} ${version} (${licence})`,
      RULE,
      "",
      texts.length > 0 ? texts.join("\n\n") : "This package ships no licence text of its own.",
      "",
    ].join("\n"),
  );
  return [
    "Brindle includes the following open-source software and fonts. Each is used under the licence given with it.",
    "",
    ...sections,
  ].join("\n");
}

/** For the workers' own builds: what they bundle goes into the page's notices. */
export function workerModules(): Plugin {
  return {
    name: "worker-modules",
    apply: "build",
    generateBundle(_options, bundle) {
      for (const output of Object.values(bundle)) {
        if (output.type === "chunk") for (const id of output.moduleIds) workerFiles.add(id.split("?")[0] ?? id);
      }
    },
  };
}

/**
 * Writes the licence texts of every package that ends up in the page, its scripts, workers, fonts and data files, and
 * of the shell's libraries, into the embedded assets. The page's are gathered from the build itself, so that a package
 * added or dropped is never missed.
 */
export function thirdPartyNotices(): Plugin {
  return {
    name: "third-party-notices",
    apply: "build",
    generateBundle(_options, bundle) {
      const files = new Set<string>(workerFiles);
      for (const output of Object.values(bundle)) {
        if (output.type === "chunk") for (const id of output.moduleIds) files.add(id.split("?")[0] ?? id);
        else for (const name of output.originalFileNames) files.add(join(process.cwd(), name));
      }
      for (const source of assetSources().values()) files.add(join(PACKAGES, source));
      const folders = new Set<string>();
      for (const file of files) {
        const folder = file.includes(`${sep}node_modules${sep}`) ? packageFolder(file) : undefined;
        if (folder) folders.add(folder);
      }
      for (const folder of [...folders]) {
        for (const carried of CARRIED_INSIDE[shipped(folder).name] ?? []) folders.add(join(PACKAGES, carried));
      }
      const packages = [...[...folders].map(shipped), ...SHELL_LIBRARIES.map(shellLibrary)].sort((a, b) =>
        a.name.localeCompare(b.name),
      );
      this.emitFile({ type: "asset", fileName: NOTICES, source: noticesText(packages) });
    },
  };
}
