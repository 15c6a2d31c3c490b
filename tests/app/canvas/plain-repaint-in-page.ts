// Runs in the program's page: paints one frame twice, once as the program does and once without its shortcuts.

import { cardsIntersecting, visibleWorldRect } from "../../../web/model/camera";
import type { Card } from "../../../web/model/card";
import { detailLevelFor } from "../../../web/model/detail-levels";
import { rectCentre } from "../../../web/model/geometry";
import { sampleScene } from "../../../web/model/sample";
import { buildScene } from "../../../web/model/scene";
import { CanvasRenderer } from "../../../web/ui/canvas/paint/canvas-renderer";
import { restingState } from "../../../web/ui/canvas/paint/testing/render-states";
import { nightPalette } from "../../../web/ui/theme/night";
import { paperPalette } from "../../../web/ui/theme/paper";
import { setPalette } from "../../../web/ui/theme/theme";

declare global {
  /** Answers in how many pixels a colour channel differs by more than one level. */
  var comparePlainRepaint: (zoom: number, theme: "paper" | "night", dpr: number) => number;
  /** The same, for a frame in which the hover reaches a card as the theme turns from paper to night. */
  var compareHoverAsThemeChanges: (zoom: number) => number;
}

const viewport = { widthPx: 900, heightPx: 600 };

/**
 * The sample's cards, with every fifth one done, every seventh one manual and every third one with a cover, and a
 * copy of every eleventh one laid half over it.
 */
function sceneOfEveryKind() {
  const sample = sampleScene(800);
  const cards: Card[] = [...sample.cards.values()].map((card, index) => ({
    ...card,
    ...(index % 5 === 0 ? { progress: 1 } : {}),
    ...(index % 7 === 0 ? { estimate: { kind: "manual" as const } } : {}),
    ...(index % 3 === 0 ? { cover: "cover.png" } : {}),
  }));
  const overlapping = cards
    .filter((_, index) => index % 11 === 0)
    .map((card) => ({
      ...card,
      id: `${card.id}-over`,
      rect: { ...card.rect, x: card.rect.x + card.rect.w / 2, y: card.rect.y + card.rect.h / 3 },
    }));
  return {
    scene: buildScene([...cards, ...overlapping], [...sample.groups.values()]),
    middle: sample.cards.get("sample-18"),
  };
}

function cover(): HTMLCanvasElement {
  const picture = Object.assign(document.createElement("canvas"), { width: 60, height: 90 });
  const ctx = picture.getContext("2d");
  if (!ctx) throw new Error("Canvas2D is not available");
  const gradient = ctx.createLinearGradient(0, 0, 60, 90);
  gradient.addColorStop(0, "#3b6ea5");
  gradient.addColorStop(1, "#e0a040");
  ctx.fillStyle = gradient;
  ctx.fillRect(0, 0, 60, 90);
  return picture;
}

function paint(plain: boolean, state: Parameters<CanvasRenderer["render"]>[0], dpr: number): Uint8ClampedArray {
  const canvas = document.createElement("canvas");
  const renderer = new CanvasRenderer(canvas, { plain });
  renderer.resize(viewport, dpr);
  renderer.render(state);
  return canvas.getContext("2d")?.getImageData(0, 0, canvas.width, canvas.height).data ?? new Uint8ClampedArray();
}

function sampleState(zoom: number) {
  const { scene, middle } = sceneOfEveryKind();
  const camera = { ...rectCentre(middle?.rect ?? { x: 0, y: 0, w: 0, h: 0 }), zoom };
  const visible = cardsIntersecting([...scene.cards.values()], visibleWorldRect(camera, viewport));
  const picture = cover();
  const state = restingState(scene, {
    camera,
    viewport,
    visible,
    detailLevels: new Map(visible.map(({ id, rect }) => [id, detailLevelFor(rect, zoom)])),
    covers: new Map(visible.filter((card) => card.cover).map(({ id }) => [id, picture])),
  });
  return { state, middleId: middle?.id ?? null };
}

function differing(quick: Uint8ClampedArray, plain: Uint8ClampedArray): number {
  let changed = 0;
  for (let index = 0; index < plain.length; index += 4) {
    if ([0, 1, 2].some((channel) => Math.abs((quick[index + channel] ?? 0) - (plain[index + channel] ?? 0)) > 1)) {
      changed++;
    }
  }
  return changed;
}

globalThis.comparePlainRepaint = (zoom, theme, dpr) => {
  const { state } = sampleState(zoom);
  setPalette(theme === "night" ? nightPalette : paperPalette);
  try {
    return differing(paint(false, state, dpr), paint(true, state, dpr));
  } finally {
    setPalette(paperPalette);
  }
};

globalThis.compareHoverAsThemeChanges = (zoom) => {
  const { state, middleId } = sampleState(zoom);
  const canvas = document.createElement("canvas");
  const renderer = new CanvasRenderer(canvas);
  renderer.resize(viewport, 1);
  try {
    renderer.render(state);
    setPalette(nightPalette);
    const hovered = { ...state, hoverId: middleId };
    renderer.render(hovered);
    const shown = canvas.getContext("2d")?.getImageData(0, 0, canvas.width, canvas.height).data;
    return differing(shown ?? new Uint8ClampedArray(), paint(true, hovered, 1));
  } finally {
    setPalette(paperPalette);
  }
};
