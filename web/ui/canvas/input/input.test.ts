// @vitest-environment jsdom

import { afterEach, beforeEach, describe, expect, test, vi } from "vitest";
import type { WheelMode } from "../../../model/settings";
import { taskAt } from "../../../store/testing/store-fixture";
import { el } from "../../kit/dom";
import type { CanvasController } from "../controller/canvas-controller";
import { testCanvas } from "../controller/testing/test-canvas";
import { CanvasGestures } from "./canvas-gestures";
import { Keyboard } from "./keyboard";
import { NavigationMode } from "./navigation-mode";

const listening = vi.spyOn(window, "addEventListener");
afterEach(() => {
  for (const [type, listener, options] of listening.mock.calls) window.removeEventListener(type, listener, options);
});

const ON_A = [420, 320] as const;
const ON_B = [620, 320] as const;
let controller: CanvasController;
let navigation: NavigationMode;
let wheelMode: WheelMode;
const hooks = { renameGroup: vi.fn(), openCard: vi.fn(), openMenu: vi.fn(), drawCard: vi.fn(), newCardAt: vi.fn() };

beforeEach(() => {
  vi.clearAllMocks();
  controller = testCanvas([taskAt("a", 0, 0), taskAt("b", 5, 0)]);
  navigation = new NavigationMode();
  const { canvasElement, cardLayerElement } = controller;
  canvasElement.setPointerCapture = () => {};
  new CanvasGestures(canvasElement, cardLayerElement, controller, {
    ...hooks,
    navigationMode: () => navigation.current,
    wheelMode: () => wheelMode,
  });
});

function mouse(type: string, [clientX, clientY]: readonly [number, number], init: MouseEventInit = {}): void {
  controller.canvasElement.dispatchEvent(new MouseEvent(type, { clientX, clientY, bubbles: true, ...init }));
}

function drag(from: readonly [number, number], dx: number, dy: number, init: MouseEventInit = {}): void {
  const to = [from[0] + dx, from[1] + dy] as const;
  mouse("pointerdown", from, init);
  mouse("pointermove", to, init);
  mouse("pointermove", to, init);
  mouse("pointerup", to, init);
}

function key(value: string, init: KeyboardEventInit = {}, target: Element = document.body, type = "keydown"): void {
  target.dispatchEvent(
    new KeyboardEvent(type, { key: value, code: value === " " ? "Space" : "", bubbles: true, ...init }),
  );
}

const xOf = (id: string) => controller.scene.cards.get(id)?.rect.x;

describe("gestures", () => {
  test.each([
    ["3 px on a card only select it", ON_A, 3, {}, { a: 0, b: 5, selected: ["a"], cameraX: 0 }],
    ["4 px move an unselected card alone", ON_A, 4, {}, { a: 0.1, b: 5, selected: ["a"], cameraX: 0 }],
    ["the middle button pans from a card", ON_A, 40, { button: 1 }, { a: 0, b: 5, selected: ["b"], cameraX: -1 }],
    [
      "Shift adds a card and moves both",
      ON_A,
      40,
      { shiftKey: true },
      { a: 1, b: 6, selected: ["b", "a"], cameraX: 0 },
    ],
    ["a Shift click takes a card out", ON_B, 0, { shiftKey: true }, { a: 0, b: 5, selected: [], cameraX: 0 }],
    ["a Shift marquee adds", [380, 310], 40, { shiftKey: true }, { a: 0, b: 5, selected: ["b", "a"], cameraX: 0 }],
    ["a Ctrl marquee replaces", [380, 310], 40, { ctrlKey: true }, { a: 0, b: 5, selected: ["a"], cameraX: 0 }],
    ["a click on nothing clears", [100, 100], 0, {}, { a: 0, b: 5, selected: [], cameraX: 0 }],
  ] as const)("with b selected, %s", (_name, from, dx, init, expected) => {
    controller.select("b");
    drag(from, dx, dx > 4 ? 10 : 0, init);
    expect({ a: xOf("a"), b: xOf("b"), selected: [...controller.selectedIds], cameraX: controller.camera.x }).toEqual(
      expected,
    );
  });

  test("dragged cards end on top, in the order that they had", () => {
    controller.addCard(taskAt("c", 9, 9));
    controller.setSelection(["b", "a"]);
    drag(ON_A, 10, 0);
    expect(controller.scene.order).toEqual(["c", "a", "b"]);
  });

  test("drawing makes a card of the rectangle, but not of a sliver or a double click", () => {
    navigation.set("draw");
    drag([100, 100], 3, 50);
    mouse("dblclick", [100, 100]);
    drag([360, 260], -40, -80);
    expect(hooks.drawCard.mock.calls).toEqual([[{ x: -2, y: -3, w: 1, h: 2 }]]);
    expect(hooks.newCardAt).not.toHaveBeenCalled();
  });

  test.each([
    ["zoom", { deltaY: 3, deltaMode: 1 }, { x: 0, y: 0, zoom: 40 * Math.exp(-0.12) }],
    ["zoom", { deltaY: -500 }, { x: 0, y: 0, zoom: 40 * Math.exp(0.25) }],
    ["zoom", { deltaX: 40, deltaY: 80 }, { x: 1, y: 2, zoom: 40 }],
    ["pan", { deltaY: 100, ctrlKey: true }, { x: 0, y: 0, zoom: 40 * Math.exp(-0.25) }],
    ["pan", { deltaY: 80, shiftKey: true }, { x: 2, y: 0, zoom: 40 }],
  ] as const)("the wheel set to %s, with %o", (mode, init, camera) => {
    wheelMode = mode;
    controller.canvasElement.dispatchEvent(new WheelEvent("wheel", { clientX: 400, clientY: 300, ...init }));
    expect(controller.camera).toEqual(camera);
  });
});

describe("keys", () => {
  let calls: string[];
  const panel = <Name extends string>(title: string, ...operations: Name[]) => {
    const noted = (name: Name) => [
      name,
      (...args: unknown[]) => calls.push(`${title}.${name}(${args.filter((arg) => !(arg instanceof Event))})`) < 0,
    ];
    return { isOpen: false, ...(Object.fromEntries(operations.map(noted)) as Record<Name, () => boolean>) };
  };
  const targets = () => ({
    navigation,
    composer: panel("composer", "start"),
    deleteConfirm: panel("delete", "ask"),
    search: panel("search", "open"),
    index: panel("index", "toggle"),
    archive: {
      ...panel("archive", "close"),
      holds: (target: EventTarget | null) => target instanceof HTMLButtonElement,
    },
    settings: panel("settings", "close", "toggle"),
    progress: panel("progress", "handleKey"),
    reader: panel(
      "reader",
      "undo",
      "redo",
      "escape",
      "togglePlayback",
      "stepAttachment",
      "turnPage",
      "toggleAttachments",
    ),
  });
  beforeEach(() => {
    calls = [];
  });

  test.each([
    [[], "n", {}, ["composer.start()"]],
    [[], "N", { shiftKey: true }, []],
    [[], "Delete", {}, ["delete.ask(a,a)"]],
    [["settings", "reader"], "Delete", {}, []],
    [["settings", "reader"], "Escape", {}, ["settings.close()"]],
    [["progress"], "n", {}, ["progress.handleKey()"]],
    [["progress", "reader"], "Escape", {}, ["reader.escape()"]],
    [["archive"], "/", {}, ["search.open()"]],
    [["archive"], "Delete", {}, ["delete.ask(a,a)"]],
    [["archive"], "Escape", {}, ["archive.close()"]],
    [["reader"], "Z", { ctrlKey: true, shiftKey: true }, ["reader.redo()"]],
    [["reader"], "ArrowLeft", {}, ["reader.stepAttachment(-1)", "reader.turnPage(-1,true)"]],
    [["reader"], " ", { shiftKey: true }, ["reader.togglePlayback()", "reader.turnPage(-1,false)"]],
  ] as const)("with %j open, '%s' %o", (open, value, init, expected) => {
    const panels = targets();
    for (const name of open) panels[name].isOpen = true;
    new Keyboard(controller, panels);
    controller.select("a");
    key(value, init);
    expect(calls).toEqual(expected);
  });

  test("a button in the open archive keeps Enter, and passes the canvas's keys on", () => {
    const panels = targets();
    panels.archive.isOpen = true;
    new Keyboard(controller, panels);
    controller.select("a");
    const opened = vi.spyOn(controller, "openCard");
    const button = document.body.appendChild(el("button"));
    for (const value of ["Enter", "Delete"]) key(value, {}, button);
    expect([calls, opened.mock.calls]).toEqual([["delete.ask(a,a)"], []]);
  });

  test("a text field keeps all keys but those for search and settings", () => {
    new Keyboard(controller, targets());
    const field = document.body.appendChild(el("input"));
    for (const value of ["n", "/", "i"]) key(value, {}, field);
    for (const value of ["a", "k", ","]) key(value, { ctrlKey: true }, field);
    expect([calls, controller.selectedId]).toEqual([["search.open()", "settings.toggle()"], null]);
  });

  test("Delete means the card that was just added, not the one selected before", () => {
    new Keyboard(controller, targets());
    controller.select("a");
    controller.addCard(taskAt("new", 9, 9));
    key("Delete");
    expect(calls).toEqual(["delete.ask(new,new)"]);
  });

  test.each([
    [200, false, 1],
    [300, false, 0],
    [200, true, 0],
  ])("Space held for %i ms, pressed meanwhile: %s, fits %i times", (ms, pressed, fits) => {
    new Keyboard(controller, targets());
    const fitCard = vi.spyOn(controller, "fitCard");
    controller.select("a");
    key(" ");
    if (pressed) drag(ON_A, 40, 0);
    vi.advanceTimersByTime(ms);
    key(" ", {}, document.body, "keyup");
    expect([fitCard.mock.calls.length, xOf("a")]).toEqual([fits, 0]);
  });
});
