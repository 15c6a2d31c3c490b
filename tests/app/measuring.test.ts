import { readFileSync } from "node:fs";
import { join } from "node:path";
import { afterAll, beforeAll, expect, test } from "vitest";
import type { Card } from "../../web/model/card";
import type { App } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import type { LoopbackServer } from "../support/loopback-server";
import { docx, epub, pdf, wav, words, xhtml } from "../support/sample-files";
import { startStandInService } from "../support/stand-in-service";
import { until } from "../support/until";
import { launchApp } from "../support/use-app";

const CANVAS = { x: 600, y: 400 };
const lines = (count: number) => Array<string>(count).fill(words(10));
const report = pdf({
  title: "Harbour report",
  pages: [
    [...lines(30), "Contents . . . . . . 3"],
    ["a hyphen-", "ated word", ...lines(20)],
  ],
  outline: [
    ["Ebb", 0, 5],
    ["Flow", 0, 20],
    ["Slack", 1, 0],
  ],
});

const FILES = {
  "report.pdf": report,
  "scan.pdf": pdf({ title: "scan0001.pdf", pages: [[], ["2"], []] }),
  "letter.docx": docx([words(70), "今日は図書館で本を読む"]),
  "tides.epub": epub({ chapters: { "a.xhtml": xhtml(`<p>${words(90)}&nbsp;</p><script>parent.ran = 1</script>`) } }),
  "tone.wav": wav(20),
  "locked.pdf": pdf({ pages: [lines(1)], locked: true }),
  "cut.pdf": report.subarray(0, 900),
  "mislabelled.mp3": report,
};

let service: LoopbackServer;
beforeAll(async () => {
  service = await startStandInService();
});
afterAll(() => service.close());

const settled = (app: App, title: string) =>
  until(title, () => app.savedCards().find((card) => card.title === title && card.estimate.kind !== "pending"));

test("dropped files are kept and measured, or say why not", async () => {
  const app = await launchApp({ files: FILES });
  await canvasShown(app);
  await app.dropFiles(
    Object.keys(FILES).map((name) => join(app.home, name)),
    CANVAS,
  );
  const isFinal = ({ estimate }: Card) => estimate.kind !== "pending";
  await expect.poll(() => app.savedCards().filter(isFinal).length, { timeout: 60_000 }).toBe(Object.keys(FILES).length);
  const cover = expect.stringMatching(/\.(jpg|png)$/);
  const failed = (reason: string) => ({ estimate: { kind: "failed", reason } });
  const byName = () =>
    Object.fromEntries(app.savedCards().map((card) => [card.source.kind === "file" && card.source.originalName, card]));
  await expect.poll(byName).toMatchObject({
    "report.pdf": { title: "Harbour report", cover, estimate: { basis: { measure: "words", count: 505 } } },
    "scan.pdf": { title: "scan", cover, estimate: { basis: { measure: "pages", count: 3 } } },
    "letter.docx": { estimate: { basis: { count: 77 } } },
    "tides.epub": { title: "Tides", cover, estimate: { basis: { count: 90 } } },
    "tone.wav": { estimate: { basis: { seconds: 20 } } },
    "locked.pdf": failed("The file is protected by a password"),
    "cut.pdf": failed("The file is damaged or isn't a PDF"),
    "mislabelled.mp3": failed("The file is damaged or isn't a recording"),
  });
  const {
    "report.pdf": { units },
    "tone.wav": { waveform },
  } = byName();
  expect(units.map(({ hours }: { hours: number }) => Math.round(hours * 60 * 238))).toEqual([200, 102, 203]);
  expect([waveform[10], waveform.at(-10) > 90]).toEqual([0, true]);
  expect(await app.evaluate(() => "ran" in window)).toBe(false);
  for (const [name, bytes] of Object.entries(FILES)) {
    const stored = app.savedPaths().find((path) => path.endsWith(`/Files/${name}`)) ?? "";
    expect(readFileSync(join(app.dataFolder, stored)).equals(bytes), name).toBe(true);
  }
});

test("a dropped file that can't make a card says so on screen, on the canvas and on a new card alike", async () => {
  const app = await launchApp({ files: { "tides.zip": "PK", "tides.txt": words(30) } });
  await canvasShown(app);
  await app.dropFiles([join(app.home, "tides.zip")], CANVAS);
  await app.find(".hint", "This file type can't be used to create a card.");
  await app.press("n");
  await app.find(".cm-focused");
  await app.frames();
  await app.dropFiles([join(app.home, "tides.zip")], ".cm-editor");
  await app.find(".hint", "This file type can't be used to create a card.");
  // The new card is still there to take a file that can.
  await app.dropFiles([join(app.home, "tides.txt")], ".cm-editor");
  await expect.poll(() => app.savedCards().map(({ title }) => title)).toEqual(["tides"]);
});

test("a title is picked in the composer, and a link that failed is looked up by hand", async () => {
  const app = await launchApp({ env: { BRINDLE_SERVICE_URL: service.url } });
  await canvasShown(app);
  await app.press("n");
  await app.find(".cm-focused");
  await app.click({ selector: ".new-card-row .switch-choice", text: "Film or TV" });
  await app.find(".picker-input:focus");
  await app.type("salt");
  await app.find(".pick-row", "Series · Mara Quill · 2012 · 3 episodes");
  await app.press("Down", "Return");
  expect(await settled(app, "Salt Marsh")).toMatchObject({ type: "series", hours: 3, units: { length: 3 } });
  await until("its cover", () => app.savedCards()[0]?.cover);

  await app.press("n");
  await app.find(".cm-focused");
  await app.desktop.copy("https://www.goodreads.com/book/show/7-history-of-pepper");
  await app.press("ctrl+v");
  expect((await settled(app, "History Of Pepper")).estimate).toEqual({
    kind: "failed",
    reason: "Nothing was found for this",
  });
  await app.find(".near-reason", "Nothing was found for this");
  await app.click({ selector: ".near-title", text: "History Of Pepper" }, { button: "right" });
  await app.click({ selector: ".menu-item", text: "Look up" });
  await app.find(".picker:focus-within .pick-note", "No matches");
  await app.type("history of salt");
  await app.click({ selector: ".pick-row", text: "Petra Lund" });
  await expect
    .poll(() => app.savedCards()[1])
    .toMatchObject({
      title: "A History of Salt",
      hours: 10,
      source: { details: { synopsis: "From the pan to the table." } },
    });
});
