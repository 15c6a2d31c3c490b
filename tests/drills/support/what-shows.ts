import type { App } from "../../support/app";
import { canvasShown } from "../../support/canvas-view";
import { until } from "../../support/until";
import type { Outline } from "./outline";

/** The items of an outline: "card <title>", "group <title>", "focus <title>", "arrow <from> → <to>", "label <text>". */
export function outlineItems(outline: string): string[] {
  return outline.split("\n## ").flatMap((section) => {
    const [heading = "", ...lines] = section.split("\n");
    const items = lines.filter((line) => line.startsWith("- ")).map((line) => line.slice(2));
    const titleOf = (item: string) => item.replace(/ \(.*\)$/, "");
    if (heading === "Focus") return items.map((item) => `focus ${item}`);
    if (heading === "Order") return items.map((item) => `arrow ${item}`);
    if (heading === "Labels") return items.map((item) => `label ${item}`);
    if (heading.startsWith("# Canvas")) return [];
    const cards = items.map((item) => `card ${titleOf(item)}`);
    return heading === "Not in a group" ? cards : [`group ${titleOf(heading)}`, ...cards];
  });
}

/**
 * The canvases in the switcher and the archived cards in the archive panel; the panels are closed again. The archive
 * is listed after the panel opens, so the rows are awaited until there are as many as `archived`.
 */
export async function panelItems(app: App, archived: number): Promise<string[]> {
  await canvasShown(app);
  await app.click(".switcher-button");
  await app.find(".switcher-list .switcher-row");
  const canvases = await app.texts(".switcher-list .switcher-row-label");
  await app.click({ selector: ".switcher-row", text: "Archive" });
  await app.find(".archive-body");
  await until("the archive's rows", async () => (await app.texts(".archive-cell-title")).length >= archived);
  await app.frames();
  const titles = await app.texts(".archive-cell-title");
  await app.press("Escape");
  return canvases.map((name) => `canvas ${name}`).concat(titles.map((title) => `archived ${title}`));
}

/** Everything of the open data folder that shows: the panels, and the open canvas as the program holds it. */
export async function whatShows(app: App, outline: Outline, archived: number): Promise<string[]> {
  return [...(await panelItems(app, archived)), ...outlineItems(await outline.read())].sort();
}
