import { vi } from "vitest";
import type { Card } from "../../../../model/card";
import type { Group } from "../../../../model/scene";
import { el } from "../../../kit/dom";
import { fakeSizes } from "../../../kit/testing/fake-sizes";
import { CanvasController } from "../canvas-controller";

/** Takes every drawing call and does nothing with it. */
function inert(): object {
  const answer = (name: string | symbol) => (name === "measureText" ? () => ({ width: 10 }) : inert);
  return new Proxy({}, { get: (_target, name) => answer(name) });
}

/**
 * For jsdom tests: a real controller on a stage of 800 × 600 pixels, with fake timers and the default camera, so that
 * the world's origin is at (400, 300) and a unit is 40 pixels. Frames are painted as the timers advance.
 */
export function testCanvas(cards: Card[] = [], groups: Group[] = []): CanvasController {
  vi.useFakeTimers();
  fakeSizes();
  vi.stubGlobal("matchMedia", () => ({ matches: false }));
  vi.stubGlobal("Path2D", function Path2D() {
    return inert();
  });
  vi.spyOn(HTMLCanvasElement.prototype, "getContext").mockImplementation(() => inert() as never);
  const stage = Object.defineProperties(el("div"), { clientWidth: { value: 800 }, clientHeight: { value: 600 } });
  document.body.replaceChildren(stage);
  const controller = new CanvasController(stage);
  controller.insertCards(cards);
  controller.setGroups(groups);
  controller.regroup();
  vi.advanceTimersToNextFrame();
  return controller;
}
