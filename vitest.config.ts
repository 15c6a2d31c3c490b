import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    projects: [{ test: { name: "page", include: ["web/**/*.test.ts"] } }],
  },
});
