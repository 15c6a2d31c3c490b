import { existsSync, readdirSync, readFileSync } from "node:fs";
import { dirname, join, relative, sep } from "node:path";
import type { Plugin } from "vite";
import { assetSources, PACKAGES } from "./package-assets.ts";

const NOTICES = "licences/third-party-notices.txt";
const LICENCE_FILE = /^(licen[cs]e|copying|notice)([._-].*)?$/i;
const RULE = "=".repeat(72);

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

/**
 * Writes the licence texts of every package that ends up in the page, its scripts, workers, fonts and data files, into
 * the embedded assets. Gathered from the build itself, so that a package added or dropped is never missed.
 */
export function thirdPartyNotices(): Plugin {
  return {
    name: "third-party-notices",
    apply: "build",
    generateBundle(_options, bundle) {
      const files = new Set<string>();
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
      const packages = [...folders].map(shipped).sort((a, b) => a.name.localeCompare(b.name));
      this.emitFile({ type: "asset", fileName: NOTICES, source: noticesText(packages) });
    },
  };
}
