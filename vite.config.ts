import { defineConfig } from "vite";
import { packageAssets } from "./tools/package-assets.ts";

export default defineConfig({
  root: "web",
  plugins: [packageAssets()],
  server: { port: 1420 },
  build: { outDir: "../dist", emptyOutDir: true, target: "safari17", chunkSizeWarningLimit: 1500 },
});
