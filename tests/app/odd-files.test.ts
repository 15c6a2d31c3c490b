import { readFileSync, truncateSync, writeFileSync } from "node:fs";
import { join } from "node:path";
import { expect, test } from "vitest";
import { taskAt } from "../../web/store/testing/store-fixture";
import { canvasShown } from "../support/canvas-view";
import { storedCanvas } from "../support/stored-canvas";
import { launchApp } from "../support/use-app";

const MIB = 1024 * 1024;

test("a named pipe or an outsized record among a canvas's files is skipped at once, unread, and the rest loads", async () => {
  const app = await launchApp({ files: storedCanvas("Winter", { cards: [taskAt("dune", 0, 0, { title: "Dune" })] }) });
  await canvasShown(app);
  const hidden = join(app.dataFolder, "canvases/Winter/.brindle");
  await app.desktop.run("mkfifo", join(hidden, "cards/fifo.json"), join(hidden, "ink.json"));
  writeFileSync(join(hidden, "cards/large.json"), "{}");
  truncateSync(join(hidden, "cards/large.json"), 50 * MIB);

  await app.restart();
  // A key pressed before the main view has its keys would be lost.
  await canvasShown(app);
  await app.press("i");
  await app.find(".index-row", "Dune");
  const problems = app.consoleProblems().join("\n");
  expect(problems).toContain("Skipping unreadable card file: canvases/Winter/.brindle/cards/fifo.json");
  expect(problems).toContain("Skipping unreadable card file: canvases/Winter/.brindle/cards/large.json");
  expect(problems).toContain("Not valid JSON: canvases/Winter/.brindle/ink.json");
  const status = readFileSync(`/proc/${app.process.child.pid}/status`, "utf8");
  expect(Number(status.match(/VmHWM:\s+(\d+)/)?.[1]) * 1024).toBeLessThan(400 * MIB);
});
