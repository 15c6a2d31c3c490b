import { defineConfig } from "vitest/config";

export default defineConfig({
  test: {
    projects: [
      { test: { name: "page", include: ["web/**/*.test.ts"] } },
      {
        test: {
          name: "app",
          include: ["tests/app/**/*.test.ts"],
          // Each worker runs an X server and the program's three processes.
          maxWorkers: "50%",
          sequence: { groupOrder: 1 },
          testTimeout: 90_000,
          hookTimeout: 90_000,
          expect: { poll: { timeout: 20_000, interval: 50 } },
        },
      },
      {
        test: {
          name: "drills",
          include: ["tests/drills/**/*.drill.ts"],
          maxWorkers: "50%",
          // A long drill runs many rounds in one test.
          testTimeout: process.env.DRILL_LONG ? 3_600_000 : 180_000,
          hookTimeout: 90_000,
          expect: { poll: { timeout: 20_000, interval: 50 } },
        },
      },
    ],
  },
});
