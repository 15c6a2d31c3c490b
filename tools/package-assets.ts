import { readdirSync, readFileSync } from "node:fs";
import { join } from "node:path";
import type { Plugin } from "vite";

export const PACKAGES = join(import.meta.dirname, "..", "node_modules");

/** Asset path → the file in an npm package that it is taken from. */
const FILES: Record<string, string> = {
  "fonts/dm-sans-latin.woff2": "@fontsource-variable/dm-sans/files/dm-sans-latin-wght-normal.woff2",
  "fonts/dm-sans-latin-ext.woff2": "@fontsource-variable/dm-sans/files/dm-sans-latin-ext-wght-normal.woff2",
  "fonts/DM-Sans-OFL.txt": "@fontsource-variable/dm-sans/LICENSE",
  "fonts/patrick-hand-regular.ttf": "@expo-google-fonts/patrick-hand/400Regular/PatrickHand_400Regular.ttf",
  "fonts/Patrick-Hand-OFL.txt": "@expo-google-fonts/patrick-hand/LICENSE_FONT",
  "licences/Lucide-LICENSE.txt": "lucide/LICENSE",
};

const PDFJS_FOLDERS = ["cmaps", "standard_fonts", "iccs", "wasm"];

/** Asset path → its source, a path inside the packages folder. */
export function assetSources(): Map<string, string> {
  const sources = new Map(Object.entries(FILES));
  for (const folder of PDFJS_FOLDERS) {
    for (const name of readdirSync(join(PACKAGES, "pdfjs-dist", folder))) {
      sources.set(`pdfjs/${folder}/${name}`, `pdfjs-dist/${folder}/${name}`);
    }
  }
  return sources;
}

/** Ships the fonts and the data files of pdf.js straight from their packages, so that none is kept in the repository. */
export function packageAssets(): Plugin {
  const read = (source: string) => readFileSync(join(PACKAGES, source));
  return {
    name: "package-assets",
    configureServer(server) {
      const sources = assetSources();
      server.middlewares.use((request, response, next) => {
        const source = sources.get(request.url?.slice(1) ?? "");
        if (source) response.end(read(source));
        else next();
      });
    },
    generateBundle() {
      for (const [fileName, source] of assetSources()) this.emitFile({ type: "asset", fileName, source: read(source) });
    },
  };
}
