import { execFileSync } from "node:child_process";
import { createHash } from "node:crypto";
import { createReadStream, mkdtempSync, readFileSync, rmSync, statSync } from "node:fs";
import { tmpdir } from "node:os";
import { join } from "node:path";
import { afterAll, expect, test } from "vitest";
import type { App } from "../support/app";
import { canvasShown } from "../support/canvas-view";
import { launchApp } from "../support/use-app";

const MB = 1_000_000;
const DROP = { x: 600, y: 400 };

const scratch = mkdtempSync(join(tmpdir(), "large-video-"));
afterAll(() => rmSync(scratch, { recursive: true, force: true }));

/** Noise keeps the encoder from squeezing the pattern, so the file is large after a few seconds of work. */
function makeLargeVideo(path: string): void {
  const pattern = ["-f", "lavfi", "-i", "testsrc2=size=640x360:rate=25", "-f", "lavfi", "-i", "sine=frequency=330"];
  const encoding = ["-vf", "noise=alls=60:allf=t", "-c:v", "libx264", "-preset", "ultrafast", "-qp", "8"];
  execFileSync("ffmpeg", ["-v", "error", "-y", ...pattern, "-t", "56", ...encoding, "-pix_fmt", "yuv420p", path]);
}

async function sha256(path: string): Promise<string> {
  const hash = createHash("sha256");
  for await (const piece of createReadStream(path)) hash.update(piece);
  return hash.digest("hex");
}

/**
 * The shell's own memory, which a file held whole would fill, now and at its peak (mapped files and shared libraries are
 * in the peak too, and it catches a file that was held and let go between two readings).
 */
function memory(app: App): number[] {
  const status = readFileSync(`/proc/${app.process.child.pid}/status`, "utf8");
  return ["RssAnon", "VmHWM"].map((name) => Number(status.match(new RegExp(`${name}:\\s+(\\d+)`))?.[1]) * 1024);
}

/** Resolves once the player has played on past `seconds`, so that the engine has read there. */
const playedPast = (app: App, seconds: number) =>
  app.evaluate(
    (after) =>
      new Promise<number>((resolve, reject) => {
        const media = document.querySelector<HTMLVideoElement>("video.player-media");
        if (!media) return reject("no player");
        media.onerror = () => reject(`media error ${media.error?.code}`);
        const check = () => {
          if (media.currentTime > after && !media.paused) resolve(media.currentTime);
          else requestAnimationFrame(check);
        };
        check();
      }),
    seconds,
  );

test("a 500 MB video is stored byte for byte, measured, played and sought without the shell holding it", async () => {
  const video = join(scratch, "harbour.mp4");
  makeLargeVideo(video);
  const size = statSync(video).size;
  expect(size).toBeGreaterThan(500 * MB);

  const app = await launchApp();
  await canvasShown(app);
  await app.dropFiles([video], DROP);
  const isFinal = () => app.savedCards().find((saved) => saved.estimate.kind !== "pending");
  await expect.poll(isFinal, { timeout: 60_000 }).toBeDefined();
  const card = isFinal();
  const seconds = Number(
    execFileSync("ffprobe", ["-v", "error", "-show_entries", "format=duration", "-of", "csv=p=0", video], {
      encoding: "utf8",
    }),
  );
  expect(card?.estimate).toMatchObject({
    kind: "derived",
    basis: { measure: "duration", seconds: expect.toSatisfy((given: number) => Math.abs(given - seconds) <= 1) },
  });
  const stored = join(app.dataFolder, app.savedPaths().find((path) => path.endsWith("/Files/harbour.mp4")) ?? "");
  expect(await sha256(stored)).toBe(await sha256(video));

  const before = memory(app);
  await app.click(DROP, { button: "right" });
  await app.click({ selector: ".menu-item", text: "Play" });
  await app.find("video.player-media");
  await app.click(".player-controls .key.is-primary");
  await playedPast(app, 1);
  const playing = memory(app);
  await app.evaluate(() => {
    const media = document.querySelector<HTMLVideoElement>("video.player-media");
    if (media) media.currentTime = 45;
  });
  await playedPast(app, 46);
  const sought = memory(app);
  const grown = [playing, sought].flatMap((reading) => reading.map((bytes, index) => bytes - (before[index] ?? 0)));
  expect(
    grown.every((bytes) => bytes < 30 * MB),
    `grown by ${grown} bytes`,
  ).toBe(true);
});
