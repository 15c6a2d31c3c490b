/** How much of a card is shown at its size on the screen. */
import type { Size } from "./geometry";

export type DetailLevel = "far" | "mid" | "summary" | "near";

interface Step {
  level: DetailLevel;
  areaPx2: number;
  sidePx: number;
}

const summaryStep: Step = { level: "summary", areaPx2: 180 * 180, sidePx: 100 };

/** The levels above "far", rising, with the least area and shorter side of each. */
const steps: readonly Step[] = [
  { level: "mid", areaPx2: 50 * 50, sidePx: 0 },
  summaryStep,
  { level: "near", areaPx2: 300 * 300, sidePx: 200 },
];

const ranks: Record<DetailLevel, number> = { far: 0, mid: 1, summary: 2, near: 3 };

/** How far past a threshold a card must go to change its level, so that it does not flicker on the threshold. */
const HYSTERESIS = 0.2;

export function areaPx2(rect: Size, zoom: number): number {
  return rect.w * rect.h * zoom * zoom;
}

/** A card seen for the first time has no `previous` level and meets the thresholds exactly. */
export function detailLevelFor(rect: Size, zoom: number, previous?: DetailLevel): DetailLevel {
  const area = areaPx2(rect, zoom);
  const side = Math.min(rect.w, rect.h) * zoom;
  let level: DetailLevel = "far";
  for (const step of steps) {
    let slack = 0;
    if (previous) slack = atLeastLevel(previous, step.level) ? -HYSTERESIS : HYSTERESIS;
    if (!(area >= step.areaPx2 * (1 + slack) && side >= step.sidePx * (1 + slack / 2))) break;
    level = step.level;
  }
  return level;
}

export function atLeastLevel(level: DetailLevel | undefined, floor: DetailLevel): boolean {
  return level !== undefined && ranks[level] >= ranks[floor];
}

export function hasDomFace(level: DetailLevel | undefined): boolean {
  return atLeastLevel(level, "summary");
}

/** A zoom at which a card has a DOM face, whatever level it comes from. */
export function zoomForFace({ w, h }: Size): number {
  const atThreshold = Math.max(Math.sqrt(summaryStep.areaPx2 / (w * h)), summaryStep.sidePx / Math.min(w, h));
  return atThreshold * (1 + HYSTERESIS);
}
