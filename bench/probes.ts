// Scripts that the benchmark runs in a page. Each can use nothing but its arguments.

/** Starts timing every animation frame, until `stopFrames`. */
export function startFrames(): void {
  const times: number[] = [];
  const state = { times, on: true };
  const tick = (time: number) => {
    times.push(time);
    if (state.on) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  Reflect.set(window, "benchFrames", state);
}

/** The times between the animation frames since `startFrames`, in milliseconds. */
export function stopFrames(): number[] {
  const state = Reflect.get(window, "benchFrames") as { times: number[]; on: boolean };
  state.on = false;
  return state.times.slice(1).map((time, index) => time - (state.times[index] ?? time));
}

/**
 * Starts watching for the response to the keys that follow: changes to the document, paints of the world layer (each
 * begins by setting its transform) and the start of each animation frame.
 */
export function watchKeys(): void {
  const log = { keys: [] as number[], changes: [] as number[], frames: [] as number[], on: true };
  addEventListener("keydown", (event) => log.on && log.keys.push(event.timeStamp), { capture: true });
  new MutationObserver(() => log.on && log.changes.push(performance.now())).observe(document.body, {
    subtree: true,
    childList: true,
    attributes: true,
    characterData: true,
  });
  const world = document.querySelector<HTMLCanvasElement>(".world-layer")?.getContext("2d");
  if (world) {
    const setTransform = world.setTransform.bind(world) as (...args: number[]) => void;
    Reflect.set(world, "setTransform", (...args: number[]) => {
      if (log.on) log.changes.push(performance.now());
      setTransform(...args);
    });
  }
  const tick = () => {
    log.frames.push(performance.now());
    if (log.on) requestAnimationFrame(tick);
  };
  requestAnimationFrame(tick);
  Reflect.set(window, "benchKeys", log);
}

/**
 * For each key since `watchKeys`, in milliseconds: from the key to the start of the first frame after its last change,
 * and the longest frame meanwhile. Changes count towards a key until the next key.
 */
export function keyResponses(): { responseMs: number; longestFrameMs: number }[] {
  const log = Reflect.get(window, "benchKeys") as { keys: number[]; changes: number[]; frames: number[]; on: boolean };
  log.on = false;
  return log.keys.map((key, index) => {
    const next = log.keys[index + 1] ?? Number.POSITIVE_INFINITY;
    const last = Math.max(key, ...log.changes.filter((time) => time >= key && time < next));
    const shown = log.frames.find((time) => time > last) ?? last;
    const frames = log.frames.filter((time) => time >= key && time <= shown);
    const gaps = frames.slice(1).map((time, at) => time - (frames[at] ?? time));
    return { responseMs: shown - key, longestFrameMs: Math.max(0, ...gaps) };
  });
}

/** The page's "canvas-open" mark as a time of the clock, once it holds that many cards. */
export function canvasOpenAt(cards: number): number | undefined {
  const marks = performance.getEntriesByName("canvas-open") as PerformanceMark[];
  const mark = marks.find(({ detail }) => detail === null || detail?.cards === cards);
  return mark && performance.timeOrigin + mark.startTime;
}

/** The wheel's deltas from now on, in pixels. */
export function watchWheel(): void {
  const deltas: number[] = [];
  addEventListener("wheel", (event) => deltas.push(event.deltaY * (event.deltaMode === 1 ? 16 : 1)), {
    capture: true,
    passive: true,
  });
  Reflect.set(window, "benchWheel", deltas);
}

export function wheelDeltas(): number[] {
  return Reflect.get(window, "benchWheel") as number[];
}

/** Counts the frames asked for and the paints of any canvas from now on. */
export function watchRest(): void {
  const counts = { frames: 0, paints: 0 };
  const request = window.requestAnimationFrame.bind(window);
  window.requestAnimationFrame = (callback) => {
    counts.frames++;
    return request(callback);
  };
  const fillRect = CanvasRenderingContext2D.prototype.fillRect;
  CanvasRenderingContext2D.prototype.fillRect = function (this: CanvasRenderingContext2D, ...args) {
    counts.paints++;
    fillRect.apply(this, args);
  };
  Reflect.set(window, "benchRest", counts);
}

export function restCounts(): { frames: number; paints: number } {
  return Reflect.get(window, "benchRest") as { frames: number; paints: number };
}

/**
 * Scrolls as a trackpad does: one wheel event of fractional pixel deltas about every display frame, at the point, to
 * what lies there. The X server of the benchmark has no pointer with scroll valuators, so GTK can make no smooth-scroll
 * event of its own; these carry what one would.
 */
export function smoothScroll(at: { x: number; y: number }, deltas: { x: number; y: number }[]): Promise<void> {
  const target = document.elementFromPoint(at.x, at.y) ?? document.body;
  return new Promise((resolve) => {
    let index = 0;
    const next = () => {
      const delta = deltas[index++];
      if (!delta) return resolve();
      const init = { clientX: at.x, clientY: at.y, deltaX: delta.x, deltaY: delta.y, deltaMode: 0 };
      target.dispatchEvent(new WheelEvent("wheel", { ...init, bubbles: true, cancelable: true }));
      setTimeout(next, 16);
    };
    next();
  });
}
