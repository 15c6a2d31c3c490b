// The two things the benchmark runs: the program on canvases stored on disk, and the floor page.

import { readFileSync, writeFileSync } from "node:fs";
import { join, resolve } from "node:path";
import { setTimeout as sleep } from "node:timers/promises";
import { App } from "../tests/support/app";
import type { Box } from "../tests/support/app-window";
import { storedCanvas } from "../tests/support/stored-canvas";
import { until } from "../tests/support/until";
import type { Camera } from "../web/model/camera";
import type { Rect } from "../web/model/geometry";
import type { Scene } from "../web/model/scene";
import { CANVAS_FILE, canvasPath } from "../web/store/layout";
import { canvasOpenAt } from "./probes";
import { anonymousMiB } from "./processes";

const FLOOR_VIEW = resolve(import.meta.dirname, "../build/floor-view");
const FLOOR_PAGE = resolve(import.meta.dirname, "floor.html");
/** Long enough for start-up work that follows the first frame, such as reading covers and the progress log. */
const SETTLE_MS = 1000;

export interface Launch {
  launchMs: number;
  memoryMiB: number;
}

/** The stored files of a canvas of the scene's cards and groups. */
export function canvasFiles(title: string, scene: Scene, camera: Camera) {
  return storedCanvas(title, { cards: scene.cards.values(), groups: scene.groups.values(), camera });
}

/** A running program or floor page that can be started again, with a new camera, and timed. */
export class Session {
  private constructor(
    readonly app: App,
    private readonly canvas: { title: string; cards: number } | undefined,
  ) {}

  static async program(title: string, scene: Scene, camera: Camera): Promise<Session> {
    const app = await App.launch({ files: canvasFiles(title, scene, camera) });
    const session = new Session(app, { title, cards: scene.cards.size });
    await session.opened(0);
    return session;
  }

  static async floor(): Promise<Session> {
    const app = await App.launch({ executable: FLOOR_VIEW, args: [FLOOR_PAGE] });
    return new Session(app, undefined);
  }

  /** Ends it, puts the camera in the stored canvas, and times the start until every card is on the canvas. */
  async relaunch(camera?: Camera): Promise<Launch> {
    const { app } = this;
    app.process.kill("SIGTERM");
    await app.process.exited;
    if (camera && this.canvas) this.storeCamera(this.canvas.title, camera);
    const startedAt = Date.now();
    await app.start();
    const launchMs = await this.opened(startedAt);
    await sleep(SETTLE_MS);
    return { launchMs, memoryMiB: this.memoryMiB() };
  }

  memoryMiB(): number {
    return anonymousMiB(this.app.process.child.pid ?? 0);
  }

  /** The program's stage, or the whole window of the floor page. */
  stage(): Promise<Box> {
    return this.app.find(this.canvas ? ".world-layer" : "canvas");
  }

  /** Hands the floor page the cards and the camera, on a stage where the program has its own. */
  async loadFloor(rects: Rect[], camera: Camera, stage: Box, naive = false): Promise<void> {
    await this.app.evaluate(
      (cards, at, box, everyCard) =>
        (Reflect.get(window, "floor") as { load(...args: unknown[]): void }).load(cards, at, box, everyCard),
      rects,
      camera,
      stage,
      naive,
    );
    await this.app.frames();
  }

  stop(): Promise<void> {
    return this.app.stop();
  }

  private async opened(startedAt: number): Promise<number> {
    const cards = this.canvas?.cards ?? -1;
    const openAt = await until("the canvas to open", () => this.app.evaluate(canvasOpenAt, cards));
    return openAt - startedAt;
  }

  private storeCamera(title: string, camera: Camera): void {
    const path = join(this.app.dataFolder, canvasPath(title, CANVAS_FILE));
    const meta = JSON.parse(readFileSync(path, "utf8"));
    writeFileSync(path, `${JSON.stringify({ ...meta, camera }, null, 2)}\n`);
  }
}
