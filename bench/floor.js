// The floor page's loop; see floor.html.

// WebDriver's helpers find a window by this label.
window.__SHELL__ = { label: "main" };

const canvas = document.querySelector("canvas");
const ctx = canvas.getContext("2d", { alpha: false });
let cards = [];
let camera = { x: 0, y: 0, zoom: 40 };
let viewport = { w: 1, h: 1 };
let pending = false;
let gesture;
/** The naive way: every card of the canvas, each a rounded path, in every frame, with no culling. */
let naive = false;

let stage;

function resize() {
  viewport = stage ? { w: stage.width, h: stage.height } : { w: innerWidth, h: innerHeight };
  canvas.style.marginLeft = `${stage?.x ?? 0}px`;
  canvas.style.marginTop = `${stage?.y ?? 0}px`;
  canvas.width = Math.round(viewport.w * devicePixelRatio);
  canvas.height = Math.round(viewport.h * devicePixelRatio);
  canvas.style.width = `${viewport.w}px`;
  canvas.style.height = `${viewport.h}px`;
}

function invalidate() {
  if (pending) return;
  pending = true;
  requestAnimationFrame(paint);
}

function paint() {
  pending = false;
  ctx.setTransform(devicePixelRatio, 0, 0, devicePixelRatio, 0, 0);
  ctx.fillStyle = "#f4f1ea";
  ctx.fillRect(0, 0, viewport.w, viewport.h);
  const { x, y, zoom } = camera;
  const left = x - viewport.w / 2 / zoom;
  const top = y - viewport.h / 2 / zoom;
  const right = x + viewport.w / 2 / zoom;
  const bottom = y + viewport.h / 2 / zoom;
  ctx.fillStyle = "#fffdf8";
  ctx.strokeStyle = "#d9d2c3";
  ctx.lineWidth = 1;
  for (const r of cards) {
    const sx = (r.x - left) * zoom;
    const sy = (r.y - top) * zoom;
    if (naive) {
      ctx.beginPath();
      ctx.roundRect(sx, sy, r.w * zoom, r.h * zoom, Math.min(8, r.w * zoom * 0.1));
      ctx.fill();
      ctx.stroke();
      continue;
    }
    if (r.x > right || r.y > bottom || r.x + r.w < left || r.y + r.h < top) continue;
    ctx.fillRect(sx, sy, r.w * zoom, r.h * zoom);
    ctx.strokeRect(sx + 0.5, sy + 0.5, r.w * zoom - 1, r.h * zoom - 1);
  }
}

const toWorld = (px, py) => ({
  x: camera.x + (px - (stage?.x ?? 0) - viewport.w / 2) / camera.zoom,
  y: camera.y + (py - (stage?.y ?? 0) - viewport.h / 2) / camera.zoom,
});

addEventListener(
  "wheel",
  (event) => {
    event.preventDefault();
    const scale = event.deltaMode === WheelEvent.DOM_DELTA_LINE ? 16 : 1;
    const [dx, dy] = [event.deltaX * scale, event.deltaY * scale];
    // As the program's default wheel: a scroll with a sideways part pans, an upright one zooms.
    if (dx !== 0 || event.shiftKey) {
      camera = { ...camera, x: camera.x + dx / camera.zoom, y: camera.y + dy / camera.zoom };
      invalidate();
      return;
    }
    const factor = Math.exp(-Math.min(100, Math.max(-100, dy)) * 0.0025);
    const zoom = Math.min(1200, Math.max(1.5, camera.zoom * factor));
    const at = toWorld(event.clientX, event.clientY);
    camera = {
      x: at.x - (event.clientX - (stage?.x ?? 0) - viewport.w / 2) / zoom,
      y: at.y - (event.clientY - (stage?.y ?? 0) - viewport.h / 2) / zoom,
      zoom,
    };
    invalidate();
  },
  { passive: false },
);

canvas.addEventListener("pointerdown", (event) => {
  canvas.setPointerCapture(event.pointerId);
  const at = toWorld(event.clientX, event.clientY);
  const card =
    event.button === 0
      ? cards.findLast((r) => at.x >= r.x && at.y >= r.y && at.x <= r.x + r.w && at.y <= r.y + r.h)
      : undefined;
  gesture = { card, x: event.clientX, y: event.clientY };
});
canvas.addEventListener("pointermove", (event) => {
  if (!gesture) return;
  const dx = (event.clientX - gesture.x) / camera.zoom;
  const dy = (event.clientY - gesture.y) / camera.zoom;
  gesture.x = event.clientX;
  gesture.y = event.clientY;
  if (gesture.card) {
    gesture.card.x += dx;
    gesture.card.y += dy;
  } else {
    camera = { ...camera, x: camera.x - dx, y: camera.y - dy };
  }
  invalidate();
});
canvas.addEventListener("pointerup", () => (gesture = undefined));
// The engine pastes on a middle click, as it does in the program.
addEventListener("pointerup", (event) => event.button === 1 && event.preventDefault());

/**
 * Called by the benchmark with the cards' rectangles, a camera, the place of the program's stage, and whether to paint
 * in the naive way.
 */
window.floor = {
  load(rects, at, box, paintsEveryCard = false) {
    cards = rects.map((r) => ({ ...r }));
    naive = paintsEveryCard;
    camera = at;
    stage = box;
    resize();
    invalidate();
  },
};

resize();
addEventListener("resize", () => {
  resize();
  invalidate();
});
paint();
// As the program marks its canvas once every card is in place, before the frame that shows it.
performance.mark("canvas-open");
