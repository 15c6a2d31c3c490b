import { join } from "node:path";
import { describe, expect, test } from "vitest";
import { taskAt } from "../../../web/store/testing/store-fixture";
import type { App } from "../../support/app";
import { worldToWindow } from "../../support/canvas-view";
import { writeFileWithFolders } from "../../support/desktop";
import { png } from "../../support/sample-files";
import { storedCanvas } from "../../support/stored-canvas";
import { until } from "../../support/until";
import { launchApp, shareApp } from "../../support/use-app";

const camera = { x: 0, y: 0, zoom: 100 };
const ADDRESS = "http://127.0.0.1:9/talk";
const cards = [
  taskAt("link", -3, 0, { type: "video", source: { kind: "link", url: ADDRESS, type: "video", domain: "127.0.0.1" } }),
  taskAt("note", -0.5, 0, { type: "document", source: { kind: "markdown", path: "Notes/Note.md" } }),
  taskAt("task", 2, 0),
  taskAt("file", -5.5, 0, {
    source: { kind: "file", originalName: "a.docx", type: "document", assetPath: "Files/a.docx" },
  }),
];
const files = storedCanvas("Plans", {
  cards,
  camera,
  files: { "Notes/Note.md": "word ".repeat(7140), "Files/a.docx": "" },
});

describe("on one canvas", () => {
  let app: App;
  let at: (x: number, y: number) => { x: number; y: number };
  shareApp(
    async (launched) => {
      app = launched;
      at = await worldToWindow(app, camera);
    },
    { files },
  );
  const saved = (id: string) => app.savedCards("Plans").find((card) => card.id === id);
  const choose = async (x: number, text: string) => {
    await app.click(at(x, 0.5), { button: "right" });
    await app.click({ selector: ".menu-item", text });
  };
  const dropFileAt = (x: number, y: number) => {
    const path = join(app.home, "Packing.md");
    writeFileWithFolders(path, "# Packing\n\nSocks.");
    return app.dropFiles([path], at(x, y));
  };
  const toolbarKey = (name: string) => `.card-actions [aria-label="${name}"]`;

  test("the toolbar opens a link, puts its card in Focus and leads to the menu", async () => {
    await app.click(at(-2.5, 0.5));
    await app.click(toolbarKey("Open in browser"));
    await expect.poll(() => app.desktop.opened()).toEqual([ADDRESS]);
    await app.click(toolbarKey("Add to Focus"));
    const focus = () => app.savedText(`canvases/Plans/.brindle/now.json`) ?? "";
    await expect.poll(focus).toContain("link");
    await app.click(toolbarKey("More"));
    await app.click({ selector: ".menu-item", text: "Mark as done" });
    await expect.poll(() => saved("link")?.progress).toBe(1);
    await expect.poll(focus).not.toContain("link");
  });

  test("the menu sizes a note to its words and to another reading speed", async () => {
    await choose(0, "Size to content");
    await expect.poll(() => saved("note")?.hours).toBeCloseTo(0.5);
    await choose(0, "Reading speed");
    await app.click({ selector: ".menu-sub .menu-item", text: "Fast" });
    await expect.poll(() => saved("note")?.hours).toBeCloseTo(0.34);
  });

  test("a document is handed to its application, and shown in its folder", async () => {
    const folder = join(app.dataFolder, "canvases/Plans/Files");
    await choose(-5, "Open");
    await expect.poll(() => app.desktop.opened().at(-1)).toContain(join(folder, "a.docx"));
    await choose(-5, "Show in folder");
    await expect.poll(() => app.desktop.opened().at(-1)).toMatch(/Plans\/Files\/?$/);
  });

  test("a file from another program becomes an attachment of the card that it is dropped on", async () => {
    await dropFileAt(2.5, 0.5);
    await expect.poll(() => saved("task")?.attachments).toHaveLength(1);
  });

  test("a picture pasted while one card is selected becomes its attachment", async () => {
    await app.click(at(2.5, 0.5));
    await app.find(toolbarKey("More"));
    await app.desktop.copy(png(40, 30), "image/png");
    await app.press("ctrl+v");
    await expect.poll(() => saved("task")?.attachments?.at(-1)?.kind).toBe("image");
  });

  test("a card is archived; a canvas is created, and the first one opens again as it was left", async () => {
    await choose(2.5, "Archive");
    await expect.poll(() => saved("task")).toBeUndefined();
    await app.drag(at(0, 2.5), at(1, 2.5));
    await app.click(".switcher-button");
    await app.find(".switcher-count", "1");
    await app.click({ selector: ".switcher-row", text: "New canvas" });
    await app.find(".switcher-name-field");
    await app.type("  \nFinnish\n");
    await app.find(".switcher-name", "Finnish");
    await app.press("n");
    await app.find(".md-field");
    await app.type("Verbs");
    await app.find(".md-field", "Verbs");

    await app.click(".switcher-button");
    await expect.poll(() => app.texts(".switcher-list .switcher-row")).toEqual(["Plans", "Finnish"]);
    await app.click({ selector: ".switcher-row", text: "Plans" });
    await app.find(".switcher-name", "Plans");
    await expect.poll(() => app.savedCards("Finnish")).toMatchObject([{ title: "Verbs" }]);
    // A press on empty canvas between two on the card keeps them from making a double click, which opens it.
    await until("the cards to be back", async () => {
      await app.click(at(0, -2));
      await app.click(at(-1.5, 0.5));
      return (await app.texts(toolbarKey("Open in browser"))).length > 0;
    });
  });

  test("a file dropped on empty canvas becomes a card", async () => {
    await dropFileAt(0, -2);
    await expect.poll(() => app.savedCards().map(({ title }) => title)).toContain("Packing");
    expect(app.consoleProblems()).toEqual([]);
  });
});

test("a drawn card keeps its size while it is written and edited; the menu sets its hours and deletes it", async () => {
  const app = await launchApp({ files: storedCanvas("Plans", { camera }) });
  const at = await worldToWindow(app, camera);
  const saved = () => app.savedCards().map(({ title, hours }) => `${title} ${hours.toFixed(1)}`);
  const write = async (text: string) => {
    await app.find(".md-field");
    await app.type(text);
    await app.find(".md-field", text);
    await app.click({ selector: ".key", text: "Finish" });
  };
  const choose = async (text: string) => {
    await app.click(at(0, 0), { button: "right" });
    await app.click({ selector: ".menu-item", text });
  };

  await app.click('.dock [aria-label^="Drag on an empty area"]');
  await app.drag(at(-1, -0.75), at(1, 0.75), { beforeRelease: () => app.find(".marquee-label", "3h") });
  await write("Essay");
  await expect.poll(saved).toEqual(["Essay 3.0"]);
  await app.click('.card-actions [aria-label="Edit card text"]');
  await write(" draft");
  await expect.poll(saved).toEqual(["Essay draft 3.0"]);

  await choose("Set hours…");
  await app.find(".confirm-field");
  await app.type("90m\n");
  await expect.poll(saved).toEqual(["Essay draft 1.5"]);
  await choose("Delete");
  await app.find(".confirm", "Essay draft");
  await app.press("Return");
  await expect.poll(saved).toEqual([]);
});

test("the menu leaves with its card when search takes the view to another one", async () => {
  const app = await launchApp({
    files: storedCanvas("Plans", { cards: [taskAt("near", 0, 0), taskAt("far", 40, 0)], camera }),
  });
  const at = await worldToWindow(app, camera);
  await app.click(at(0.5, 0.5));
  await app.click('.card-actions [aria-label="More"]');
  await app.find(".menu-item", "Notes and attachments");
  await app.press("slash");
  await app.type("far");
  await app.press("Return");
  await expect.poll(() => app.texts(".menu-item")).toEqual([]);
});
