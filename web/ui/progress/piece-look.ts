import type { CardType } from "../../model/card";
import { clamp } from "../../model/geometry";

/** Measures of the shelf, in CSS pixels unless named otherwise. */
export const SHELF = {
  weekWidth: 186,
  mostPerHour: 26,
  trackReserve: 272,
  leastPileHeight: 120,
  thinnest: 5,
  titleFrom: 15,
  hoursFrom: 22,
  tallFrom: 44,
  thinnestScaleStep: 14,
  scaleSteps: [1, 5, 10, 50, 100, 500, 1000],
  ghosts: [46, 32, 24],
  miniShare: 0.3,
  miniLeast: 3,
  pieceDepth: 12,
  dragTravel: 4,
  dyeSample: 24,
} as const;

export type PieceKind = "kraft" | "cloth" | "case";

export interface PieceLook {
  widthPx: number;
  shiftPx: number;
  /** One of the theme's six cloth colours. */
  cloth: number;
}

export interface ClothDye {
  hueDeg: number;
  saturationPct: number;
}

const PIECE_KINDS: Record<CardType, PieceKind> = {
  task: "kraft",
  article: "kraft",
  document: "kraft",
  course: "kraft",
  book: "cloth",
  video: "case",
  audio: "case",
  playlist: "case",
  podcast: "case",
  film: "case",
  series: "case",
};

export function pieceKind(type: CardType | undefined): PieceKind {
  return type ? PIECE_KINDS[type] : "kraft";
}

/** 32-bit FNV-1a over the text's UTF-16 code units. */
function fnv1a(text: string): number {
  let hash = 2166136261;
  for (let index = 0; index < text.length; index++) {
    hash = Math.imul(hash ^ text.charCodeAt(index), 16777619) >>> 0;
  }
  return hash;
}

/** The same card looks the same in every week. */
export function pieceLook(cardId: string): PieceLook {
  const hash = fnv1a(cardId);
  return { widthPx: 152 - (hash % 19), shiftPx: (hash >>> 8) % 9, cloth: (hash >>> 16) % 6 };
}

/** Over all weeks shown, so that an hour is as thick in every week. */
export function pixelsPerHour(largestWeekHours: number, trackHeight: number): number {
  if (!(largestWeekHours > 0)) return SHELF.mostPerHour;
  const room = Math.max(trackHeight - SHELF.trackReserve, SHELF.leastPileHeight);
  return Math.min(SHELF.mostPerHour, room / largestWeekHours);
}

export function pieceThickness(hours: number, perHour: number): number {
  return Math.max(SHELF.thinnest, Math.round(hours * perHour));
}

/** The first step that is thick enough to see, else the largest. */
export function scaleStep(perHour: number): number {
  return SHELF.scaleSteps.find((step) => Math.round(step * perHour) >= SHELF.thinnestScaleStep) ?? 1000;
}

const PLAIN: ClothDye = { hueDeg: 40, saturationPct: 6 };
const BINS = 12;

/** The cloth of a cover: the hue that carries most colour, muted; a grey cover gives a plain linen. */
export function clothDye(pixels: Uint8ClampedArray): ClothDye {
  const bins = Array.from({ length: BINS }, () => ({ weight: 0, cos: 0, sin: 0, saturation: 0 }));
  let opaque = 0;
  let totalChroma = 0;
  for (let at = 0; at + 3 < pixels.length; at += 4) {
    if ((pixels[at + 3] ?? 0) < 128) continue;
    const [r, g, b] = [pixels[at] ?? 0, pixels[at + 1] ?? 0, pixels[at + 2] ?? 0].map((value) => value / 255) as [
      number,
      number,
      number,
    ];
    const max = Math.max(r, g, b);
    const min = Math.min(r, g, b);
    const chroma = max - min;
    opaque++;
    if (chroma < 0.1) continue;
    const position = max === r ? ((g - b) / chroma + 6) % 6 : max === g ? (b - r) / chroma + 2 : (r - g) / chroma + 4;
    const angle = (position / 6) * 2 * Math.PI;
    const bin = bins[Math.min(BINS - 1, Math.floor((position / 6) * BINS))];
    if (!bin) continue;
    bin.weight += chroma;
    bin.cos += chroma * Math.cos(angle);
    bin.sin += chroma * Math.sin(angle);
    bin.saturation += chroma * (chroma / (1 - Math.abs(max + min - 1)));
    totalChroma += chroma;
  }
  if (opaque === 0 || totalChroma / opaque < 0.05) return PLAIN;
  const heaviest = bins.reduce((best, bin) => (bin.weight > best.weight ? bin : best));
  const degrees = (Math.atan2(heaviest.sin, heaviest.cos) * 180) / Math.PI;
  return {
    hueDeg: Math.round(((degrees % 360) + 360) % 360),
    saturationPct: Math.round(clamp((heaviest.saturation / heaviest.weight) * 100 * 0.7, 20, 46)),
  };
}

export function dyeColour({ hueDeg, saturationPct }: ClothDye): string {
  return `hsl(${hueDeg}deg ${saturationPct}% var(--cloth-dye-lightness))`;
}
