import { join } from "node:path";
import { expect, test } from "vitest";
import type { ProgressEvent } from "../../web/model/progress-event";
import type { App } from "../support/app";
import { canvasShown, savedRecords } from "../support/canvas-view";
import { pdf, words } from "../support/sample-files";
import { launchApp } from "../support/use-app";

const CANVAS = { x: 600, y: 400 };
const PAGES = 35;
const CHAPTERS: [string, number][] = [
  ["Start", 0],
  ["Tools", 5],
  ["Knots", 10],
  ["Sails", 15],
  ["Weather", 20],
  ["Harbours", 25],
  ["Index", 33],
];
const guide = pdf({
  title: "Sailing guide",
  pages: Array.from({ length: PAGES }, (_, page) => [`Page ${page + 1}`, ...Array<string>(40).fill(words(12))]),
  outline: CHAPTERS.map(([title, page]) => [title, page, 0]),
});

const card = (app: App) => app.savedCards().find(({ title }) => title === "Sailing guide");
const events = (app: App) => savedRecords<ProgressEvent>(app, "My canvas", "log").map(({ fill }) => fill);

async function openGuide(app: App): Promise<void> {
  await app.click(CANVAS);
  await app.press("Return");
  await app.click({ selector: ".reader-book button", text: " reading" });
  await app.find(".tracker-page");
  await expect
    .poll(() => app.evaluate(() => document.querySelector<HTMLInputElement>(".tracker-page")?.value))
    .toBe("1");
}

async function jumpTo(app: App, chapter: string, page: number): Promise<void> {
  await app.click({ selector: ".reader-tools button", text: "Contents" });
  await app.click({ selector: ".reader-contents-row", text: chapter });
  await expect
    .poll(() => app.evaluate(() => document.querySelector<HTMLInputElement>(".tracker-page")?.value))
    .toBe(String(page));
}

test("a jump in a PDF moves the place and logs nothing, and reading on from there does", async () => {
  const app = await launchApp({ files: { "guide.pdf": guide } });
  await canvasShown(app);
  await app.dropFiles([join(app.home, "guide.pdf")], CANVAS);
  await expect.poll(() => card(app)?.units?.length).toBe(CHAPTERS.length);

  // A look at the index, and back by the page field: the reader closes with nothing learnt.
  await openGuide(app);
  await jumpTo(app, "Index", 34);
  await app.click(".tracker-page");
  await app.press("ctrl+a");
  await app.type("12\n");
  await expect
    .poll(() => app.evaluate(() => document.querySelector<HTMLInputElement>(".tracker-page")?.value))
    .toBe("12");
  await app.press("Escape");
  await app.press("Escape");
  await expect.poll(() => app.texts(".reader-book")).toEqual([]);

  // Reading on from a chapter jumped to counts from there.
  await openGuide(app);
  await jumpTo(app, "Weather", 21);
  await app.press("Right");
  await expect
    .poll(() => app.evaluate(() => document.querySelector<HTMLInputElement>(".tracker-page")?.value))
    .toBe("22");
  await app.press("Escape");
  await expect.poll(() => events(app)).toEqual([21 / PAGES]);
  await expect.poll(() => card(app)?.progress).toBeCloseTo(21 / PAGES);
  expect(card(app)?.units?.map(({ done }) => done)).toEqual([true, true, true, true, false, false, false]);
});

test("a Markdown text hides its comments, and a link to its own heading scrolls there in the reader", async () => {
  const app = await launchApp();
  await canvasShown(app);
  const filler = Array.from({ length: 60 }, (_, n) => `Line ${n} ${words(20)}`).join("\n\n");
  await app.desktop.copy(
    `# Rigging\n\n<!-- draft: hidden -->\n\nSee [the setup](#set-up-the-mast).\n\n${filler}\n\n## Set up the mast\n\n${filler}`,
  );
  await app.move(CANVAS);
  await app.press("ctrl+v");
  await expect.poll(() => app.savedCards().map(({ title }) => title)).toEqual(["Rigging"]);
  await app.click(CANVAS);
  await app.press("Return");
  await app.find(".reader-text", "See the setup");
  expect((await app.texts(".reader-text"))[0]).not.toContain("hidden");

  const headingTop = () =>
    app.evaluate(() => {
      const [scroller, heading] = [document.querySelector(".reader-scroll"), document.querySelector(".reader-text h2")];
      return Math.round((heading?.getBoundingClientRect().top ?? 0) - (scroller?.getBoundingClientRect().top ?? 0));
    });
  expect(await headingTop()).toBeGreaterThan(1000);
  await app.click({ selector: ".reader-text a", text: "the setup" });
  await expect.poll(headingTop).toBeLessThan(100);
  expect(await app.windowLabels()).toEqual(["main"]);
});
