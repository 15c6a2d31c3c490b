import { expect, test } from "vitest";
import { rectCentre } from "../../web/model/geometry";
import { sampleScene } from "../../web/model/sample";
import { defaultSettings } from "../../web/model/settings";
import { MANIFEST_FILE } from "../../web/store/layout";
import { newManifest } from "../../web/store/manifest";
import { nightPalette } from "../../web/ui/theme/night";
import { paperPalette } from "../../web/ui/theme/paper";
import { png } from "../support/sample-files";
import { storedCanvas } from "../support/stored-canvas";
import { launchApp } from "../support/use-app";

const COVER_COLOUR = "#5a8fa8";

/**
 * Runs in the page. Answers the painted colour at the canvas's centre, and the sides of DOM faces that are not on the
 * edge of a painted body: one of `bodyColours` just inside, and none just outside.
 */
function probe(bodyColours: string[]) {
  const canvas = document.querySelector(".world-layer") as HTMLCanvasElement;
  const stage = canvas.getBoundingClientRect();
  const colourAt = (x: number, y: number) => {
    const [left, top] = [(x - stage.x) * devicePixelRatio, (y - stage.y) * devicePixelRatio];
    const [r, g, b, alpha] = canvas.getContext("2d")?.getImageData(left, top, 1, 1).data ?? [];
    const inView = alpha && left >= 0 && top >= 0 && left < canvas.width && top < canvas.height;
    return inView ? `#${[r, g, b].map((part) => part?.toString(16).padStart(2, "0")).join("")}` : undefined;
  };
  const misplaced: string[] = [];
  let sidesInPlace = 0;
  for (const face of document.querySelectorAll<HTMLElement>(".near-layer [data-card-id]")) {
    const { x, y, width, height } = face.getBoundingClientRect();
    for (const [dx, dy] of [
      [-1, 0],
      [1, 0],
      [0, -1],
      [0, 1],
    ] as const) {
      const [inside, outside] = [-2, 2].map((by) =>
        colourAt(x + width / 2 + dx * (width / 2 + by), y + height / 2 + dy * (height / 2 + by)),
      );
      if (!inside || !outside) continue;
      if (bodyColours.includes(inside) && !bodyColours.includes(outside)) sidesInPlace++;
      else misplaced.push(`${face.dataset.cardId} ${dx},${dy}: ${inside} inside, ${outside} outside`);
    }
  }
  const centre = colourAt(stage.x + stage.width / 2, stage.y + stage.height / 2);
  return { centre, misplaced, anyInPlace: sidesInPlace > 0, scale: canvas.width / stage.width };
}

test.each([
  ["light", 1, paperPalette],
  ["dark", 2, nightPalette],
] as const)(
  "the sample zooms through every level with no face out of place: %s, scale %d",
  async (mode, scale, palette) => {
    const { cards, groups } = sampleScene(800);
    const book = [...cards.values()].find(({ type, hours }, index) => index > 20 && type === "book" && hours > 8);
    if (!book) throw new Error("The sample has no long book");
    cards.set(book.id, { ...book, cover: ".brindle/covers/book.png", progress: 0, units: undefined });
    const files = storedCanvas("Sample", {
      cards: cards.values(),
      groups: groups.values(),
      camera: { ...rectCentre(book.rect), zoom: 12 },
      files: { ".brindle/covers/book.png": png(600, 900) },
    });
    const settings = { ...defaultSettings, theme: { ...defaultSettings.theme, mode } };
    files[`Documents/Brindle/${MANIFEST_FILE}`] = JSON.stringify({ ...newManifest(new Date()), settings });
    const app = await launchApp({ files, scale });
    const stage = await app.find(".world-layer");
    const centre = { x: stage.x + stage.width / 2, y: stage.y + stage.height / 2 };
    const seen = () => app.evaluate(probe, [palette.cardFace, palette.manualFill, COVER_COLOUR]);
    const face = `[data-card-id="${book.id}"]`;
    // Each notch is waited for, or a busy machine would wheel straight through a level.
    const zoomInUntil = async (selector: string) => {
      while ((await app.texts(selector)).length === 0) {
        const dockBefore = await app.texts(".dock");
        await app.wheel(centre, -1);
        await expect.poll(() => app.texts(".dock")).not.toEqual(dockBefore);
      }
    };

    await expect.poll(seen).toEqual({ centre: COVER_COLOUR, misplaced: [], anyInPlace: false, scale });
    for (const level of [`${face}.is-summary`, `${face}:not(.is-summary)`]) {
      await zoomInUntil(level);
      await app.drag(centre, { x: centre.x + 13, y: centre.y - 7 }, { button: "middle" });
      await app.move({ x: 5, y: 5 });
      await expect.poll(seen).toEqual({ centre: COVER_COLOUR, misplaced: [], anyInPlace: true, scale });
    }
    await app.press("f");
    await expect.poll(() => app.texts(".near-layer [data-card-id]")).toEqual([]);
    expect(app.consoleProblems()).toEqual([]);
  },
);
