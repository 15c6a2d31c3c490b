/** A canvas of plausible cards for trying things at scale. The order of the random draws decides the result. */
import {
  type Card,
  type CardSource,
  type CardType,
  type Estimate,
  type EstimateBasis,
  type LinkType,
  typeForSource,
  type Unit,
} from "./card";
import { aspectFor, sizeForHours } from "./card-size";
import type { Point, Rect } from "./geometry";
import { doneUnitCount } from "./progress";
import { defaultRates, hoursFromBasis } from "./rates";
import { sampleTitles } from "./sample-titles";
import { buildScene, type Group, type Scene } from "./scene";
import { SeededRandom } from "./seeded-random";

const DEFAULT_SEED = 7;
const GAP_WORLD = 0.3;
const SPIRAL_CELL_WORLD = 24;
const ROW_WIDTH_FACTOR = 1.2;
const BASE_TIME_MS = Date.parse("2026-10-01T09:00:00Z");
const MINUTE_MS = 60_000;
const WORDS_PER_PAGE = 275;
const LESSONS_PER_MODULE = 6;

interface Draft {
  title: string;
  type: CardType;
  hours: number;
  source: CardSource;
  estimate: Estimate;
  lessons?: number;
}

function measured(title: string, source: CardSource, basis: EstimateBasis): Draft {
  const hours = hoursFromBasis(basis, defaultRates);
  return { title, type: typeForSource(source), hours, source, estimate: { kind: "derived", basis } };
}

function slugOf(title: string): string {
  return title
    .toLowerCase()
    .replace(/[^a-z0-9]+/g, "-")
    .replace(/^-|-$/g, "");
}

function link(type: LinkType, domain: string, path: string): CardSource {
  return { kind: "link", url: `https://${domain}/${path}`, type, domain };
}

function drawDraft(random: SeededRandom): Draft {
  const minutes = (low: number, high: number): EstimateBasis => ({
    measure: "duration",
    seconds: Math.round(random.between(low, high) * 60),
  });
  const roll = random.draw();
  if (roll < 0.2) {
    const title = random.pick(sampleTitles.books);
    const pages = random.wholeBetween(180, 620);
    return measured(title, { kind: "book", pages }, { measure: "words", count: pages * WORDS_PER_PAGE });
  }
  if (roll < 0.55) {
    const title = random.pick(sampleTitles.articles);
    const source = link("article", "example.com", slugOf(title));
    return measured(title, source, { measure: "words", count: random.wholeBetween(900, 6000) });
  }
  if (roll < 0.75) {
    const title = random.pick(sampleTitles.videos);
    return measured(title, link("video", "youtube.com", `watch?v=${slugOf(title).slice(0, 11)}`), minutes(18, 150));
  }
  if (roll < 0.82) {
    const title = random.pick(sampleTitles.podcasts);
    return measured(title, link("podcast", "podcasts.example.com", slugOf(title)), minutes(60, 180));
  }
  if (roll < 0.86) {
    const title = "Lecture notes.pdf";
    const source: CardSource = { kind: "file", type: "pdf", originalName: title, assetPath: "" };
    return measured(title, source, { measure: "pages", count: random.wholeBetween(20, 90) });
  }
  if (roll < 0.9) {
    const title = random.pick(sampleTitles.films);
    return { ...measured(title, link("video", "trakt.tv", `movies/${slugOf(title)}`), minutes(88, 170)), type: "film" };
  }
  const lessons = random.wholeBetween(6, 30);
  const title = random.pick(sampleTitles.courses);
  const hours = lessons * random.between(0.4, 1.2);
  return { title, type: "course", hours, source: { kind: "manual" }, estimate: { kind: "manual" }, lessons };
}

function drawLessons(cardId: string, hours: number, count: number, random: SeededRandom): Unit[] {
  const doneCount = Math.floor(count * random.draw() * 0.8);
  return Array.from({ length: count }, (_, index) => ({
    id: `${cardId}-u${index + 1}`,
    title: `Lesson ${index + 1}`,
    hours: hours / count,
    done: index < doneCount,
    section: `Module ${Math.floor(index / LESSONS_PER_MODULE) + 1}`,
  }));
}

function drawCard(
  { title, type, hours, estimate, lessons, ...draft }: Draft,
  rect: Rect,
  position: number,
  random: SeededRandom,
): Card {
  const id = `sample-${position}`;
  const at = new Date(BASE_TIME_MS + position * MINUTE_MS).toISOString();
  const source = draft.source.kind === "file" ? { ...draft.source, assetPath: `assets/${id}.pdf` } : draft.source;
  const card = { id, title, type, rect, hours, progress: 0, source, estimate, createdAt: at, updatedAt: at };
  if (!lessons) return random.draw() < 0.5 ? card : { ...card, progress: random.between(0.05, 1) };
  const units = drawLessons(id, hours, lessons, random);
  return { ...card, progress: doneUnitCount(units) / lessons, units };
}

function layOut(drafts: readonly Draft[], origin: Point): { draft: Draft; rect: Rect }[] {
  const sized = drafts.map((draft) => ({ draft, ...sizeForHours(draft.hours, aspectFor(draft.type)) }));
  const rowWidth =
    Math.sqrt(sized.reduce((sum, { w, h }) => sum + (w + GAP_WORLD) * (h + GAP_WORLD), 0)) * ROW_WIDTH_FACTOR;
  let x = 0;
  let y = 0;
  let rowHeight = 0;
  return sized.map(({ draft, w, h }) => {
    if (x > 0 && x + w > rowWidth) {
      x = 0;
      y += rowHeight + GAP_WORLD;
      rowHeight = 0;
    }
    const rect = { x: origin.x + x, y: origin.y + y, w, h };
    x += w + GAP_WORLD;
    rowHeight = Math.max(rowHeight, h);
    return { draft, rect };
  });
}

/** One step right, one down, two left, two up, three right, and so on. */
function* spiralCells(): Generator<Point> {
  let x = 0;
  let y = 0;
  for (let leg = 1, direction = 1; ; leg++, direction = -direction) {
    for (let step = 0; step < leg; step++, x += direction) yield { x, y };
    for (let step = 0; step < leg; step++, y += direction) yield { x, y };
  }
}

function groupTitle(position: number): string {
  const { topics } = sampleTitles;
  const pass = Math.floor(position / topics.length) + 1;
  return `${topics[position % topics.length]}${pass > 1 ? ` ${pass}` : ""}`;
}

/** The same count and seed always give the same canvas. */
export function sampleScene(count: number, seed: number = DEFAULT_SEED): Scene {
  const random = new SeededRandom(seed);
  const cards: Card[] = [];
  const groups: Group[] = [];
  for (const cell of spiralCells()) {
    if (!(cards.length < count)) break;
    const length = Math.min(random.wholeBetween(3, 14), Math.ceil(count - cards.length));
    const drafts = Array.from({ length }, () => drawDraft(random));
    const x = cell.x * SPIRAL_CELL_WORLD + random.between(-2, 2);
    const y = cell.y * SPIRAL_CELL_WORLD + random.between(-2, 2);
    const members = layOut(drafts, { x, y }).map(({ draft, rect }, index) =>
      drawCard(draft, rect, cards.length + index, random),
    );
    cards.push(...members);
    groups.push({
      id: `sample-g${groups.length}`,
      title: groupTitle(groups.length),
      cardIds: members.map((card) => card.id),
    });
  }
  return buildScene(cards, groups);
}
