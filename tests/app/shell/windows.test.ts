import { describe, expect, test } from "vitest";
import type { App } from "../../support/app";
import { connectTray } from "../../support/tray";
import { until } from "../../support/until";
import { shareApp } from "../../support/use-app";
import { heardBy, loadShellModules, openWindow } from "./helpers";

const DRAG_STRIP = { x: 300, y: 20 };
const MAXIMIZED = "_NET_WM_STATE_MAXIMIZED_VERT";

let app: App;
shareApp(
  async (launched) => {
    app = launched;
    await loadShellModules(app);
  },
  { compositor: true },
);

describe("a window made by the page", () => {
  test("is pinned, off the taskbar, brought back onto the screen and without a title bar", async () => {
    const options = { x: 9000, y: -900, alwaysOnTop: true, skipTaskbar: true, transparent: true };
    const card = await openWindow(app, "card-far", options);
    await expect.poll(() => card.bounds()).toEqual({ x: 1300, y: 0, width: 300, height: 200 });
    expect(await card.states()).toEqual(expect.arrayContaining(["_NET_WM_STATE_ABOVE", "_NET_WM_STATE_SKIP_TASKBAR"]));
    const id = await until("its X id", () => app.desktop.windowId(card.label));
    expect(await app.desktop.run("xwininfo", "-id", id)).toContain("Depth: 32");
    expect(await card.texts(".window-button")).toEqual([]);
    await card.evaluate(() => void setTimeout(() => shell.currentWindow().destroy(), 50));
    await expect.poll(() => app.windowLabels()).not.toContain(card.label);
  });

  test("sizes and shows itself, is dragged again and again, may decline to close, and tells when it is gone", async () => {
    const pad = await openWindow(app, "pad-x", { x: 100, y: 100, visible: false });
    expect(await pad.isShown()).toBe(false);
    await pad.evaluate(async () => {
      const own = shell.currentWindow();
      await own.onMoved((position) => heard.splice(0, 1, position));
      await own.onCloseRequested((request) => {
        request.preventDefault();
        heard.push("asked");
      });
      addEventListener("pointerdown", () => own.startDragging(), { capture: true });
      await own.setSize(240, 120);
      await own.show();
    });
    await expect.poll(() => pad.bounds()).toEqual({ x: 100, y: 100, width: 240, height: 120 });
    for (const step of [1, 2]) {
      await pad.drag({ x: 50, y: 50 }, { x: 130, y: 90 });
      await expect.poll(heardBy(pad)).toEqual([{ x: 100 + 80 * step, y: 100 + 40 * step }]);
    }
    await pad.close();
    await expect.poll(heardBy(pad)).toContain("asked");
    await app.evaluate(async () => {
      const found = await shell.windowByLabel("pad-x");
      await found?.onDestroyed(() => heard.push("destroyed"));
      await found?.destroy();
    });
    await expect.poll(heardBy(app)).toEqual(["destroyed"]);
  });
});

describe("the main window", () => {
  test("opens at 1280 × 800 and has its three buttons, also after a reload", async () => {
    expect(await app.bounds()).toMatchObject({ width: 1280, height: 800 });
    await app.evaluate(() => void setTimeout(() => location.reload()));
    await until("the new page", () => app.evaluate(() => !("shell" in window)));
    expect(await app.find(".window-button")).toMatchObject({ x: 1280 - 138, y: 0, width: 46 });
    expect(await app.find(".window-bar")).toMatchObject({ width: 1280, height: 40 });
  });

  test("moves by its bar, and is resized by its edges down to 720 × 480", async () => {
    const { x, y } = await app.bounds();
    await app.drag(DRAG_STRIP, { x: DRAG_STRIP.x - 60, y: DRAG_STRIP.y + 30 });
    await expect.poll(() => app.bounds()).toMatchObject({ x: x - 60, y: y + 30 });
    await app.drag({ x: 1278, y: 798 }, { x: 200, y: 200 });
    await expect.poll(() => app.bounds()).toMatchObject({ width: 720, height: 480 });
  });

  test("is maximised by a double click, restored and minimised by its buttons, and comes back to its place", async () => {
    const before = await app.bounds();
    await app.doubleClick({ x: 150, y: 20 });
    await expect.poll(() => app.states()).toContain(MAXIMIZED);
    await expect.poll(() => app.evaluate(() => innerWidth)).toBe(1600);
    await app.click('.window-button[aria-label="Restore"]');
    await expect.poll(() => app.evaluate(() => innerWidth)).toBe(before.width);
    await app.click('.window-button[aria-label="Minimize"]');
    await expect.poll(() => app.states()).toContain("_NET_WM_STATE_HIDDEN");
    await app.invoke("plugin:window|hide", { label: "main" });
    await expect.poll(() => app.isShown()).toBe(false);
    for (const step of ["show", "unminimize", "set_focus"])
      await app.invoke(`plugin:window|${step}`, { label: "main" });
    await expect.poll(() => app.evaluate(() => document.hasFocus())).toBe(true);
    expect(await app.bounds()).toEqual(before);
  });

  test("gives the page the colour scheme of its theme", async () => {
    const isDark = () => app.evaluate(() => matchMedia("(prefers-color-scheme: dark)").matches);
    await app.invoke("plugin:window|set_theme", { theme: "dark" });
    await expect.poll(isDark).toBe(true);
    await app.invoke("plugin:window|set_theme", { theme: "system" });
    await expect.poll(isDark).toBe(false);
  });
});

test("the tray registers when the desktop gets one, and its click and menu reach the page", async () => {
  await loadShellModules(app);
  await app.evaluate(() => {
    const items = [{ id: "greet", text: "Greet", action: () => heard.push("greet") }];
    return shell.createTray({ tooltip: "Brindle", items, onClick: () => heard.push("click") });
  });
  const tray = await connectTray(app);
  expect(await tray.properties()).toMatch(/'IconPixmap': <\[\(32, 32, .*'Menu': <objectpath '\/MenuBar'>/);
  await tray.click();
  await tray.choose("Greet");
  await expect.poll(heardBy(app)).toEqual(["click", "greet"]);
});
