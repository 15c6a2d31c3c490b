// `make bench`: the program against its floor, on sample canvases that it reads from disk. See README.md.

import { readdirSync, statSync } from "node:fs";
import { join } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { afterAll, expect, test } from "vitest";
import type { Box, Point } from "../tests/support/app-window";
import { writeFileWithFolders } from "../tests/support/desktop";
import { until } from "../tests/support/until";
import { type Camera, MIN_ZOOM } from "../web/model/camera";
import type { Card } from "../web/model/card";
import { zoomForFace } from "../web/model/detail-levels";
import { rectCentre, unionBounds } from "../web/model/geometry";
import { sampleScene } from "../web/model/sample";
import type { Scene } from "../web/model/scene";
import { canvasPath, cardFilePath, groupFilePath } from "../web/store/layout";
import { drag, pan, scrollDeltas, sweep, wheel } from "./gestures";
import {
  keyResponses,
  restCounts,
  smoothScroll,
  startFrames,
  stopFrames,
  watchKeys,
  watchRest,
  watchWheel,
  wheelDeltas,
} from "./probes";
import { canvasFiles, type Launch, Session } from "./sessions";
import { type Figure, median, report } from "./stats";

const TITLE = "Bench";
const FRAME_MS = 1000 / 60;
const ZOOM_AT_100 = 40;
/** Where the larger cards of the sample have DOM faces and the rest are painted. */
const ZOOM_AMONG_FACES = 120;
/** Where a drag of 350 pixels either way crosses the neighbouring groups. */
const ZOOM_FOR_DRAG = 20;
const ZOOM_ROUNDS = 5;
const REST_MS = 3000;
const KEY_PAUSE_MS = 400;
const SWITCHES = 50;
/** `BENCH_ROWS=trackpad make bench` measures only the gestures whose rows name it, and skips the other checks. */
const ONLY = process.env.BENCH_ROWS?.toLowerCase();
const LAUNCH_ROW = "Launch until every card is on the canvas";
const MEMORY_ROW = "Anonymous memory, all processes";
/**
 * `BENCH_ROWS=launch` (or `memory`) measures those two rows only: the program still makes every gesture after its
 * launch, since its memory is read after the gesture, but no frames are timed and the floor only launches.
 */
const LAUNCHES_ONLY = ONLY !== undefined && [LAUNCH_ROW, MEMORY_ROW].some((row) => row.toLowerCase().includes(ONLY));

const PAN = { median: 1.05, p95: 1.2 };
const ZOOM = { median: 1.1, p95: 1.3 };
const WORK = { median: 1.1, p95: 1.3 };
const LIMITS = {
  800: { pan: PAN, zoom: ZOOM, work: WORK, launch: { median: 2, p95: 2 }, memory: { median: 2, p95: 2 } },
  10000: { pan: PAN, zoom: ZOOM, work: WORK, launch: { median: 2, p95: 2 }, memory: { median: 2.5, p95: 2.5 } },
} as const;

const figures: Figure[] = [];
const checks: string[] = [];
const failures: string[] = [];

function check(ok: boolean, text: string): void {
  checks.push(`${ok ? "ok    " : "MISSED"} ${text}`);
  if (!ok) failures.push(text);
}

/** The card nearest the middle of the canvas: the zoom and the drags start on it. */
function middleCard(scene: Scene): Card {
  const cards = [...scene.cards.values()];
  const bounds = unionBounds(cards.map(({ rect }) => rect));
  const middle = bounds ? rectCentre(bounds) : { x: 0, y: 0 };
  const far = (card: Card) => Math.hypot(rectCentre(card.rect).x - middle.x, rectCentre(card.rect).y - middle.y);
  return cards.reduce((best, card) => (far(card) < far(best) ? card : best));
}

const centreOf = (box: Box): Point => ({ x: box.x + box.width / 2, y: box.y + box.height / 2 });
const cameraOn = (card: Card, zoom: number): Camera => ({ ...rectCentre(card.rect), zoom });

async function framesDuring(session: Session, gesture: () => Promise<void>): Promise<number[]> {
  await session.app.frames();
  await session.app.evaluate(startFrames);
  await gesture();
  return session.app.evaluate(stopFrames);
}

/** The modification times of every file of the data folder. */
function fileTimes(folder: string): Map<string, number> {
  const times = new Map<string, number>();
  for (const path of readdirSync(folder, { recursive: true, encoding: "utf8" })) {
    const stats = statSync(join(folder, path));
    if (stats.isFile()) times.set(path, stats.mtimeMs);
  }
  return times;
}

function changedSince(before: Map<string, number>, folder: string): string[] {
  return [...fileTimes(folder)].filter(([path, time]) => before.get(path) !== time).map(([path]) => path);
}

interface Scenario {
  name: "pan" | "zoom" | "work";
  row: string;
  /** Wants the index panel open. */
  index?: boolean;
  camera: Camera;
  run(session: Session, centre: Point): Promise<void>;
}

function scenarios(scene: Scene, card: Card, notches: number): Scenario[] {
  const all = [...scene.cards.values()];
  const outCentre = rectCentre(unionBounds(all.map(({ rect }) => rect)) ?? card.rect);
  const zoomRounds = async (session: Session, centre: Point) => {
    for (let round = 0; round < ZOOM_ROUNDS; round++) await wheel(session.app, centre, round % 2 ? notches : -notches);
  };
  const pointerPan = (session: Session, centre: Point) => pan(session.app, centre, sweep(300, 200));
  const trackpadPan = (session: Session, centre: Point) =>
    session.app.evaluate(smoothScroll, centre, scrollDeltas(sweep(150, 100)));
  const out = { ...outCentre, zoom: MIN_ZOOM };
  return [
    { name: "pan", row: "Pan, zoomed all the way out", camera: out, run: pointerPan },
    { name: "pan", row: "Pan by a trackpad, zoomed all the way out", camera: out, run: trackpadPan },
    {
      name: "zoom",
      row: "Zoom from all the way out to a card's face",
      camera: cameraOn(card, MIN_ZOOM),
      run: zoomRounds,
    },
    { name: "pan", row: "Pan at 100 %", camera: cameraOn(card, ZOOM_AT_100), run: pointerPan },
    { name: "pan", row: "Pan by a trackpad at 100 %", camera: cameraOn(card, ZOOM_AT_100), run: trackpadPan },
    { name: "work", row: "Pan among DOM faces", camera: cameraOn(card, ZOOM_AMONG_FACES), run: pointerPan },
    {
      name: "work",
      row: "Drag a card through other groups, index open",
      camera: cameraOn(card, ZOOM_FOR_DRAG),
      index: true,
      run: (session, centre) => drag(session.app, centre, sweep(350, 250)),
    },
  ];
}

/** How many notches of the wheel take the zoom from all the way out to the card's face, as the floor reads them. */
async function notchesToFace(floor: Session, stage: Box, card: Card): Promise<number> {
  await floor.app.evaluate(watchWheel);
  await wheel(floor.app, centreOf(stage), 1);
  const delta = await until("a wheel event", async () => (await floor.app.evaluate(wheelDeltas))[0]);
  const perNotch = Math.min(100, Math.abs(delta)) * 0.0025;
  return Math.ceil(Math.log(zoomForFace(card.rect) / MIN_ZOOM) / perNotch) + 2;
}

async function measureSize(count: 800 | 10000): Promise<void> {
  const scene = sampleScene(count);
  const card = middleCard(scene);
  const size = `${count.toLocaleString("en")} cards`;
  const program = await Session.program(TITLE, scene, cameraOn(card, ZOOM_AT_100));
  const floor = await Session.floor();
  try {
    const stage = await program.stage();
    const centre = centreOf(stage);
    const rects = [...scene.cards.values()].map(({ rect }) => rect);

    // Floor and program take turns, so that a change in the machine's load falls on both alike.
    const notches = await notchesToFace(floor, stage, card);
    const floorLaunches: Launch[] = [];
    const launches: Launch[] = [];
    const chosen = scenarios(scene, card, notches).filter(
      ({ row }) => !ONLY || LAUNCHES_ONLY || row.toLowerCase().includes(ONLY),
    );
    const floorGesture = async (scenario: Scenario, naive: boolean) => {
      if (LAUNCHES_ONLY) return [];
      await floor.loadFloor(rects, scenario.camera, stage, naive);
      return framesDuring(floor, () => scenario.run(floor, centre));
    };
    for (const scenario of chosen) {
      floorLaunches.push(await floor.relaunch());
      const floorFrames = await floorGesture(scenario, false);
      const naiveFrames = await floorGesture(scenario, true);

      const launch = await program.relaunch(scenario.camera);
      if (scenario.index) {
        await program.app.press("i");
        await program.app.find(".index-panel");
      }
      const frames = await framesDuring(program, () => scenario.run(program, centre));
      if (scenario.name === "zoom") {
        await wheel(program.app, centre, -notches);
        const face = await program.app.texts(`.near-layer [data-card-id="${card.id}"]`);
        check(face.length === 1, `${size}: ${notches} notches of the wheel reach the face of the card at the centre`);
      }
      if (scenario.row === "Pan among DOM faces") {
        const faces = await program.app.evaluate(() => document.querySelectorAll(".near-layer [data-card-id]").length);
        checks.push(`       ${size}: ${faces} DOM faces in view among DOM faces`);
      }
      const memoryMiB = program.memoryMiB();
      launches.push({ ...launch, memoryMiB });
      // Which gestures make the memory grow, and by how much.
      checks.push(
        `       ${size}: ${memoryMiB.toFixed(1)} MiB after "${scenario.row}", ${launch.memoryMiB.toFixed(1)} MiB before it`,
      );
      if (LAUNCHES_ONLY) continue;
      const limit = LIMITS[count][scenario.name];
      figures.push({
        row: scenario.row,
        size,
        values: frames,
        floor: floorFrames,
        naive: naiveFrames,
        limit,
        unit: "ms",
      });
    }
    figures.push({
      row: LAUNCH_ROW,
      size,
      values: launches.map(({ launchMs }) => launchMs),
      floor: floorLaunches.map(({ launchMs }) => launchMs),
      limit: LIMITS[count].launch,
      unit: "ms",
    });
    figures.push({
      row: MEMORY_ROW,
      size,
      values: launches.map(({ memoryMiB }) => memoryMiB),
      floor: floorLaunches.map(({ memoryMiB }) => memoryMiB),
      limit: LIMITS[count].memory,
      unit: "MiB",
    });

    if (ONLY) return;
    await restAndEdits(program, scene, card, size, count === 10000);
    if (count === 800) await switching(program, size);
  } finally {
    await Promise.all([program.stop(), floor.stop()]);
  }
}

/** At rest nothing is painted or written; one card moved writes itself and its groups; keys answer in two frames. */
async function restAndEdits(program: Session, scene: Scene, card: Card, size: string, timeKeys: boolean) {
  const { app } = program;
  await program.relaunch(cameraOn(card, ZOOM_AT_100));
  const before = fileTimes(app.dataFolder);
  await app.evaluate(watchRest);
  await sleep(REST_MS);
  const rest = await app.evaluate(restCounts);
  const written = changedSince(before, app.dataFolder);
  check(
    rest.frames === 0 && rest.paints === 0 && written.length === 0,
    `${size}: at rest for ${REST_MS / 1000} s, ${rest.frames} frames asked for, ${rest.paints} paints, ` +
      `${written.length} files written ${written.slice(0, 3).join(" ")}`,
  );

  const centre = centreOf(await program.stage());
  const cardFile = canvasPath(TITLE, cardFilePath(card.id));
  const groups = [...scene.groups.values()].filter(({ cardIds }) => cardIds.includes(card.id));
  const moved = fileTimes(app.dataFolder);
  await drag(app, centre, [{ x: 24, y: 0 }]);
  await until("the moved card to be saved", () => changedSince(moved, app.dataFolder).includes(cardFile));
  await sleep(REST_MS);
  const writes = changedSince(moved, app.dataFolder);
  const groupFiles = new Set(groups.map(({ id }) => canvasPath(TITLE, groupFilePath(id))));
  const others = writes.filter((path) => path !== cardFile && !groupFiles.has(path));
  check(
    others.length === 0 || others.every((path) => path.includes("/.brindle/groups/")),
    `${size}: moving one card wrote ${writes.join(", ")}`,
  );
  if (!timeKeys) return;

  await app.evaluate(watchKeys);
  for (const keys of ["ctrl+z", "ctrl+shift+z", "ctrl+z", "ctrl+shift+z", "ctrl+z"]) {
    await app.press(keys);
    await sleep(KEY_PAUSE_MS);
  }
  const undos = await app.evaluate(keyResponses);
  await app.press("ctrl+k");
  await app.find(".search-input");
  await app.evaluate(watchKeys);
  for (const key of ["t", "h", "e", "space", "BackSpace", "BackSpace", "a"]) {
    await app.press(key);
    await sleep(KEY_PAUSE_MS);
  }
  const searches = await app.evaluate(keyResponses);
  for (const [what, responses] of [
    ["an undo or a redo", undos],
    ["a search keystroke", searches],
  ] as const) {
    const slowest = Math.max(...responses.map(({ responseMs }) => responseMs));
    const longest = Math.max(...responses.map(({ longestFrameMs }) => longestFrameMs));
    const typical = median(responses.map(({ responseMs }) => responseMs));
    check(
      slowest <= 2 * FRAME_MS + 1,
      `${size}: ${what} is shown in ${typical.toFixed(1)} ms (median), at most ${slowest.toFixed(1)} ms ` +
        `(two frames: ${(2 * FRAME_MS).toFixed(1)} ms); longest frame ${longest.toFixed(1)} ms`,
    );
  }
}

/** Memory after ten switches between two canvases, and after fifty. */
async function switching(program: Session, size: string): Promise<void> {
  const { app } = program;
  app.process.kill("SIGTERM");
  await app.process.exited;
  const other = sampleScene(800, 11);
  for (const [path, content] of Object.entries(canvasFiles("Other", other, { x: 0, y: 0, zoom: ZOOM_AT_100 }))) {
    if (!path.endsWith("brindle.json")) writeFileWithFolders(join(app.home, path), content);
  }
  await app.start();
  const opened = () => app.evaluate(() => performance.getEntriesByName("canvas-open").length);
  const memory: number[] = [];
  for (let turn = 1; turn <= SWITCHES; turn++) {
    const count = await opened();
    await app.click(".switcher-button");
    await app.click({ selector: ".switcher-row", text: turn % 2 ? "Other" : TITLE });
    await until("the other canvas", async () => (await opened()) > count);
    if (turn === 10 || turn === SWITCHES) {
      await sleep(2000);
      memory.push(program.memoryMiB());
    }
  }
  const [atTen = 0, atEnd = 0] = memory;
  check(
    atEnd <= atTen * 1.1,
    `${size}: after 10 switches of canvas ${atTen.toFixed(1)} MiB, after ${SWITCHES} ${atEnd.toFixed(1)} MiB`,
  );
}

/** 50,000 cards against the launches of 10,000. */
async function measureOpening(): Promise<void> {
  const times: number[] = [];
  for (const count of [10000, 50000]) {
    const scene = sampleScene(count);
    const program = await Session.program(TITLE, scene, cameraOn(middleCard(scene), ZOOM_AT_100));
    try {
      times.push((await program.relaunch()).launchMs);
    } finally {
      await program.stop();
    }
  }
  const [ten = 0, fifty = 0] = times;
  check(
    fifty <= 6 * ten,
    `50,000 cards open in ${fifty.toFixed(0)} ms, ${(fifty / ten).toFixed(2)} × the ${ten.toFixed(0)} ms of 10,000 (at most 6 ×)`,
  );
}

test("800 cards", () => measureSize(800));
test("10,000 cards", () => measureSize(10000));
test.skipIf(ONLY)("50,000 cards", () => measureOpening());

afterAll(() => {
  const { lines, missed } = report(figures);
  console.log(["", ...lines, "", ...checks, ""].join("\n"));
  expect([...missed, ...failures]).toEqual([]);
});
