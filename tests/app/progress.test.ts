import { expect, test } from "vitest";
import type { App } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import { ODD_TITLES, progressHome } from "../support/progress-history";
import { launchApp } from "../support/use-app";

async function openProgress(): Promise<App> {
  const app = await launchApp({ files: progressHome(new Date()).files });
  await canvasShown(app);
  await app.click({ selector: ".switch-choice", text: "Progress" });
  await app.find(".progress-piece");
  return app;
}

const text = async (app: App, selector: string) => (await app.texts(selector))[0] ?? "";

/** Corrections in the logs of every canvas, as the program wrote them. */
function savedCorrections(app: App): string[] {
  return app
    .savedPaths()
    .filter((path) => /\.brindle\/log\/.*\.jsonl$/.test(path))
    .flatMap((path) => (app.savedText(path) ?? "").split("\n"))
    .filter((line) => line.includes('"correction"'))
    .map((line) => JSON.parse(line).correction.kind);
}

test("excluding a line of a week lowers the week and the totals, and including it puts them back", async () => {
  const app = await openProgress();
  const doneBefore = await text(app, ".progress-plan-end.is-done .progress-plan-hours");
  await app.press("Return");
  const weekBefore = await text(app, ".progress-page .reader-title");
  const rows = await app.texts(".progress-page .progress-row:not(.is-aside) .progress-row-name");
  await app.move(".progress-page .progress-row");
  await app.click({ selector: ".progress-row-action", text: "Exclude from totals" });

  await expect.poll(() => app.texts(".progress-row.is-aside .progress-row-name")).toEqual([rows[0]]);
  expect(await app.texts(".progress-heading")).toContain("Excluded from totals");
  expect(await text(app, ".progress-page .reader-title")).not.toBe(weekBefore);
  await expect.poll(() => savedCorrections(app)).toEqual(["set-aside"]);
  await app.press("Escape");
  await expect.poll(() => text(app, ".progress-plan-end.is-done .progress-plan-hours")).not.toBe(doneBefore);

  await app.press("Return");
  await app.move(".progress-row.is-aside");
  await app.click({ selector: ".progress-row-action", text: "Include in totals" });
  await expect.poll(() => app.texts(".progress-row.is-aside")).toEqual([]);
  expect(await text(app, ".progress-page .reader-title")).toBe(weekBefore);
  await expect.poll(() => savedCorrections(app)).toEqual(["set-aside", "restored"]);
  await app.press("Escape");
  await expect.poll(() => text(app, ".progress-plan-end.is-done .progress-plan-hours")).toBe(doneBefore);
});

test("the shelf is moved by keys, shows odd titles as text, and a piece opens its card on its own canvas", async () => {
  const app = await openProgress();
  const selected = () =>
    app.evaluate(() => document.querySelector(".progress-week.is-selected")?.getAttribute("data-week"));
  const last = await selected();
  await app.press("Right");
  expect(await selected()).toBe(last);
  for (let n = 0; n < 40; n++) await app.press("Left");
  await expect.poll(selected).toBe("0");

  // Pages turn with the arrows while one is open; the first has no previous page.
  await app.press("Return");
  await app.find(".progress-turn:disabled", "Previous");
  await app.press("Right");
  await expect.poll(selected).toBe("1");
  await app.press("Escape");
  await expect.poll(() => app.texts(".progress-page")).toEqual([]);

  // A drag or a wheel moves the shelf, and the drag opens nothing where it ends.
  const scrolled = () => app.evaluate(() => document.querySelector(".progress-track")?.scrollLeft ?? 0);
  const before = await scrolled();
  const piece = await app.find(".progress-piece");
  await app.drag(piece, { x: piece.x - 300, y: piece.y });
  await expect.poll(scrolled).toBeGreaterThan(before + 200);
  expect(await app.texts(".progress-page")).toEqual([]);
  const dragged = await scrolled();
  await app.wheel(".progress-track", 3);
  await expect.poll(scrolled).toBeGreaterThan(dragged);

  // Markup stays text, and no title pushes anything out of its place.
  expect(
    await app.evaluate(
      () => document.querySelectorAll(".progress img, .progress-piece-name *, .progress-row-name *").length,
    ),
  ).toBe(0);
  const widths = await app.evaluate(
    () =>
      [...document.querySelectorAll<HTMLElement>(".progress-piece")].filter(
        (piece) => piece.getBoundingClientRect().width !== Number.parseFloat(piece.style.getPropertyValue("--w")),
      ).length,
  );
  expect(widths).toBe(0);
  expect(await app.evaluate(() => document.querySelector(".progress")?.scrollWidth === innerWidth)).toBe(true);

  // A book with a cover is bound in a cloth of its colour.
  await expect
    .poll(() =>
      app.evaluate(() =>
        document
          .querySelector<HTMLElement>('.progress-piece[data-tooltip^="Middlemarch"]')
          ?.style.getPropertyValue("--cloth"),
      ),
    )
    .toBe("hsl(199deg 22% var(--cloth-dye-lightness))");

  // The Studio canvas holds the cards with odd titles; a piece of one switches to it and opens the card.
  const odd = `.progress-piece[data-tooltip^="${ODD_TITLES[1]}"]`;
  await app.evaluate((css) => document.querySelector(css)?.scrollIntoView({ inline: "center" }), odd);
  await app.click(odd);
  await expect.poll(() => app.texts(".switcher-name")).toEqual(["Studio"]);
  await expect.poll(() => app.texts(".reader-book .reader-title")).toEqual([ODD_TITLES[1]]);
  expect(await app.evaluate(() => document.querySelector(".progress")?.hasAttribute("hidden"))).toBe(true);
});
