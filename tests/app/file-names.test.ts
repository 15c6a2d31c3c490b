import { expect, test } from "vitest";
import { canvasShown } from "../support/canvas-view";
import { launchApp } from "../support/use-app";

/** They turn the text around them: "Invoice gpj.exe" with U+202E before "gpj" shows as "Invoice exe.jpg". */
const BIDI_CONTROLS = /[\u061c\u200e\u200f\u202a-\u202e\u2066-\u2069]/;

test("names made of pasted titles carry no marks that turn their text around", async () => {
  const app = await launchApp();
  await canvasShown(app);
  await app.desktop.copy("# Invoice \u202egpj.exe\n\nA few words.");
  await app.press("ctrl+v");
  await app.desktop.copy("# Brindle plan: Trip\n\n1. \u2067Pack\u2069 (1h)\n2. \u200fGo\u061c (1h)");
  await app.press("ctrl+v");

  await expect.poll(() => app.savedCards()).toHaveLength(3);
  const notes = app.savedPaths().filter((path) => path.startsWith("canvases/My canvas/Notes/"));
  expect(notes.map((path) => path.slice("canvases/My canvas/Notes/".length)).sort()).toEqual([
    "Go.md",
    "Invoice gpj.exe.md",
    "Pack.md",
  ]);
  expect(app.savedPaths().filter((path) => BIDI_CONTROLS.test(path))).toEqual([]);
});
