import { defineConfig } from "vite";
import { packageAssets } from "./tools/package-assets.ts";
import { thirdPartyNotices, workerModules } from "./tools/third-party-notices.ts";

export default defineConfig({
  root: "web",
  plugins: [packageAssets(), thirdPartyNotices()],
  worker: { plugins: () => [workerModules()] },
  server: { port: 1420 },
  // The assets are in the executable, so fetching ahead gains nothing, and WebKit warns about each such link.
  build: {
    modulePreload: false,
    outDir: "../dist",
    emptyOutDir: true,
    target: "safari17",
    chunkSizeWarningLimit: 1500,
    // `packageAssets` adds these to the build.
    rolldownOptions: { external: [/^\/fonts\//] },
  },
});
