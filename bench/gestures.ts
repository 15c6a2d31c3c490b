// Real input for the benchmark, as a hand gives it: about one pointer step per display frame.

import type { App } from "../tests/support/app";
import type { Point } from "../tests/support/app-window";

const STEP_PX = 8;
const STEP_PAUSE_S = 0.016;
const NOTCH_DELAY_MS = 16;
const MIDDLE = 2;
const LEFT = 1;

/** Sends xdotool commands with points of the window put on the screen. */
async function send(app: App, commands: (string | number | Point)[]): Promise<void> {
  const origin = await app.bounds();
  const words = commands.flatMap((word) =>
    typeof word === "object" ? [Math.round(origin.x + word.x), Math.round(origin.y + word.y)] : [word],
  );
  await app.desktop.run("xdotool", ...words);
}

/** The points of a path from `from` along the offsets, one step apart. */
function pathOf(from: Point, offsets: Point[]): Point[] {
  const points: Point[] = [];
  let at = from;
  for (const leg of offsets) {
    const steps = Math.max(1, Math.round(Math.hypot(leg.x, leg.y) / STEP_PX));
    for (let step = 1; step <= steps; step++) {
      points.push({ x: at.x + (leg.x * step) / steps, y: at.y + (leg.y * step) / steps });
    }
    at = { x: at.x + leg.x, y: at.y + leg.y };
  }
  return points;
}

/** Right, left past the start, and back, then the same up and down: it ends where it began. */
export function sweep(reachX: number, reachY: number): Point[] {
  return [
    { x: reachX, y: 0 },
    { x: -2 * reachX, y: 0 },
    { x: reachX, y: 0 },
    { x: 0, y: reachY },
    { x: 0, y: -2 * reachY },
    { x: 0, y: reachY },
  ];
}

async function dragAlong(app: App, button: number, from: Point, offsets: Point[]): Promise<void> {
  const moves = pathOf(from, offsets).flatMap((point) => ["mousemove", point, "sleep", STEP_PAUSE_S]);
  await send(app, ["mousemove", from, "sleep", 0.05, "mousedown", button, ...moves, "mouseup", button]);
}

/** Pans with the middle button, which pans wherever it is pressed. */
export function pan(app: App, from: Point, offsets: Point[]): Promise<void> {
  return dragAlong(app, MIDDLE, from, offsets);
}

/** Drags what lies under `from`, and lets it go where the path ends. */
export function drag(app: App, from: Point, offsets: Point[]): Promise<void> {
  return dragAlong(app, LEFT, from, offsets);
}

/** A trackpad's step: a few pixels and a fraction, never a whole number of device pixels. */
const SCROLL_STEP_PX = 3.3;
/** The hand drifts a little across the way it moves, so both deltas are fractional. */
const SCROLL_DRIFT_PX = 0.7;

/** The wheel deltas of a trackpad's scroll along the offsets, drifting across each leg and back over the sweep. */
export function scrollDeltas(offsets: Point[]): Point[] {
  return offsets.flatMap((leg) => {
    const length = Math.hypot(leg.x, leg.y);
    const steps = Math.max(1, Math.round(length / SCROLL_STEP_PX));
    const drift = SCROLL_DRIFT_PX * Math.sign(leg.x + leg.y);
    const step = { x: leg.x / steps + (leg.x === 0 ? drift : 0), y: leg.y / steps + (leg.y === 0 ? drift : 0) };
    return Array.from({ length: steps }, () => step);
  });
}

/** Positive notches turn the wheel towards the user, which zooms out. */
export async function wheel(app: App, at: Point, notches: number): Promise<void> {
  const button = notches > 0 ? 5 : 4;
  await send(app, ["mousemove", at, "click", "--repeat", Math.abs(notches), "--delay", NOTCH_DELAY_MS, button]);
}
