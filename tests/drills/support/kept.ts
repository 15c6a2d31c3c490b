import type { Card } from "../../../web/model/card";
import type { Point } from "../../../web/model/geometry";
import type { Ink } from "../../../web/model/ink";
import { CARDS_FOLDER, INK_FILE } from "../../../web/store/layout";
import { CANVAS } from "./full-folder";
import type { CanvasHands } from "./hands";

const IN_CANVAS = `canvases/${CANVAS}/`;
/**
 * A drag moves a card by whole pixels of the screen: one that starts off the pixel grid, where an end in the middle of
 * a drag left it, lands a fraction of a pixel beside the place aimed at.
 */
const PLACE_TOLERANCE = 0.05;
const isNear = (a: number, b: number) => Math.abs(a - b) < PLACE_TOLERANCE;

/**
 * Whether a saved card stands where the hands put it. A drag also adds its moves in world units to a place that need
 * not be a whole number, and the sum can miss the aimed number by its last bit: 1.1 moved by -5.1 is -3.9999999999999996.
 */
export const isAt = (rect: Point | undefined, { x, y }: Point): boolean =>
  rect !== undefined && isNear(rect.x, x) && isNear(rect.y, y);

/** The cards of the drills' canvas in a snapshot of the data folder. */
export function cardsIn(saved: Map<string, string>): Card[] {
  return [...saved]
    .filter(([path]) => path.startsWith(`${IN_CANVAS}${CARDS_FOLDER}/`))
    .map(([, text]) => JSON.parse(text));
}

/**
 * What the hands did that the saved folder does not show: cards elsewhere or gone, cards that should be gone, and
 * cards and labels written but missing. `aside` are cards that the hands left alone, which may be anywhere.
 */
export function notKept(
  hands: CanvasHands,
  saved: Map<string, string>,
  aside: ReadonlySet<string> = new Set(),
): string[] {
  const cards = new Map(cardsIn(saved).map((card) => [card.id, card]));
  const ink: Ink = JSON.parse(saved.get(`${IN_CANVAS}${INK_FILE}`) ?? '{"labels":[]}');
  const titles = new Set([...cards.values()].map(({ title }) => title));
  return [
    ...[...hands.places].flatMap(([id, { title, x, y }]) => {
      const card = cards.get(id);
      return isAt(card?.rect, { x, y }) ? [] : [`${title} at ${x},${y}`];
    }),
    ...[...cards.values()].flatMap(({ id, title }) =>
      hands.places.has(id) || aside.has(id) || hands.written.includes(title) ? [] : [`${title} removed`],
    ),
    ...hands.written.filter((title) => !titles.has(title)).map((title) => `card ${title}`),
    ...hands.labels.filter((text) => !ink.labels.some((label) => label.text === text)).map((text) => `label ${text}`),
  ];
}
