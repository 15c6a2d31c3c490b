// Paints the hand-drawn labels and arrows, and reports where they can be hit.

import { type Camera, rectToScreen, type Viewport, worldToScreen } from "../../../model/camera";
import { type Point, type Rect, rectsOverlap } from "../../../model/geometry";
import type { HandCurve } from "../../../model/hand-curve";
import type { InkArrow, InkColour, InkLabel } from "../../../model/ink";
import { segmentLength } from "../../../model/ink-geometry";
import { fonts } from "../../theme/fonts";
import { palette } from "../../theme/theme";
import { type ArrowLayout, layoutArrow, wholeLayout } from "./arrow-layout";
import { drawTargetOutline } from "./cards";
import { arrowsNear, type InkContext, type LaidArrow } from "./ink-context";
import type { InkMarks, LabelMark, StubMark } from "./render-state";
import { type Surface, setTextStyle, strokeRound } from "./surface";
import { canvasFont, fitText } from "./text-fitting";

const pens = { clay: "penClay", plum: "penPlum", teal: "penTeal", graphite: "penGraphite" } as const;
const handWeight = 400;
const minLabelPx = 4;
/** No character of a label is wider, nor its line higher, than this many times its size. */
const labelMaxEms = 2;
const stubName = { fontOfWidth: 5, minFontPx: 7, maxEms: 11, gapX: 0.6, gapY: 0.9, centredUnder: 0.35 };

export function penColour(colour: InkColour): string {
  return palette[pens[colour]];
}

/** The label's box on screen and its baseline's distance from the top. Leaves the label's font set on the context. */
export function labelBox(
  ctx: CanvasRenderingContext2D,
  label: InkLabel,
  camera: Camera,
  viewport: Viewport,
): Rect & { ascent: number } {
  ctx.font = canvasFont(label.sizeWorld * camera.zoom, fonts.hand, handWeight);
  ctx.textBaseline = "alphabetic";
  const { width, fontBoundingBoxAscent: ascent, fontBoundingBoxDescent: descent } = ctx.measureText(label.text);
  return { ...worldToScreen(camera, viewport, label), w: width, h: ascent + descent, ascent };
}

/** `arrows` are the frame's arrows, from `arrowsNear`. */
export function paintInkUnder(surface: Surface, context: InkContext, arrows: LaidArrow[]): InkMarks {
  const { ctx } = surface;
  const labels = paintLabels(ctx, context);
  for (const { arrow, layout } of arrows) if (!layout.over) strokeArrow(ctx, context, arrow, layout);
  paintDraft(ctx, context);
  return { labels, stubs: paintStubs(surface, context, arrows, () => true, false) };
}

export function paintInkOver({ ctx }: Surface, context: InkContext, arrows: LaidArrow[]): void {
  for (const { arrow, layout } of arrows) if (layout.over && !layout.long) strokeArrow(ctx, context, arrow, layout);
  const { draft, targetCardId } = context.overlay;
  const target = targetCardId && context.rectOf(targetCardId);
  if (draft && target)
    drawTargetOutline(ctx, rectToScreen(context.camera, context.viewport, target), penColour(draft.colour));
}

/** Paints the stubs at the raised cards once more, so that they stay above the lifted cards. */
export function paintRaisedStubs(surface: Surface, context: InkContext, raisedIds: ReadonlySet<string>): StubMark[] {
  const attached = context.ink.arrows.filter(
    ({ from, to }) =>
      from.kind === "card" && to.kind === "card" && (raisedIds.has(from.cardId) || raisedIds.has(to.cardId)),
  );
  return paintStubs(surface, context, arrowsNear(context, undefined, attached), (id) => raisedIds.has(id), true);
}

function paintLabels(ctx: CanvasRenderingContext2D, { ink, overlay, camera, viewport }: InkContext): LabelMark[] {
  const screen = { x: 0, y: 0, w: viewport.widthPx, h: viewport.heightPx };
  const marks: LabelMark[] = [];
  for (const label of ink.labels) {
    const sizePx = label.sizeWorld * camera.zoom;
    const most = labelMaxEms * sizePx;
    const largestBox = { ...worldToScreen(camera, viewport, label), w: most * label.text.length, h: most };
    if (sizePx < minLabelPx || !rectsOverlap(largestBox, screen)) continue;
    const { ascent, ...rect } = labelBox(ctx, label, camera, viewport);
    if (!rectsOverlap(rect, screen)) continue;
    marks.push({ id: label.id, rect });
    if (label.id === overlay.editingLabelId) continue;
    setTextStyle(ctx, penColour(label.colour), "left", "alphabetic");
    ctx.fillText(label.text, rect.x, rect.y + ascent);
  }
  return marks;
}

/** The arrow being drawn is always shown whole, so that the user sees what it will join. */
function paintDraft(ctx: CanvasRenderingContext2D, context: InkContext): void {
  const { draft } = context.overlay;
  const { zoom } = context.camera;
  const layout = draft && layoutArrow(draft, context.rectOf, zoom, false);
  if (!layout) return;
  strokeArrow(ctx, context, draft, layout.long ? wholeLayout(draft, layout.segment, layout.widthWorld, zoom) : layout);
}

function strokeArrow(
  ctx: CanvasRenderingContext2D,
  { camera, viewport }: InkContext,
  arrow: InkArrow,
  { strokes, widthWorld }: Pick<ArrowLayout, "strokes" | "widthWorld">,
): void {
  const at = (point: Point): [number, number] => {
    const { x, y } = worldToScreen(camera, viewport, point);
    return [x, y];
  };
  ctx.beginPath();
  for (const { from, control1, control2, to, head } of strokes) {
    ctx.moveTo(...at(from));
    ctx.bezierCurveTo(...at(control1), ...at(control2), ...at(to));
    ctx.moveTo(...at(head[0]));
    ctx.lineTo(...at(to));
    ctx.lineTo(...at(head[1]));
  }
  strokeRound(ctx, penColour(arrow.colour), widthWorld * camera.zoom);
}

interface Stub {
  curve: HandCurve;
  atCardId: string;
  /** The card at the arrow's other end. */
  cardId: string;
  tip: Point;
  /** The unit direction away from the stub's card. */
  away: Point;
}

function stubsOf({ arrow: { from, to }, layout }: LaidArrow): Stub[] {
  const [leaving, entering] = layout.strokes;
  if (!layout.long || !leaving || !entering || from.kind !== "card" || to.kind !== "card") return [];
  const { segment } = layout;
  const length = segmentLength(segment);
  const x = (segment.to.x - segment.from.x) / length;
  const y = (segment.to.y - segment.from.y) / length;
  return [
    { curve: leaving, atCardId: from.cardId, cardId: to.cardId, tip: leaving.to, away: { x, y } },
    { curve: entering, atCardId: to.cardId, cardId: from.cardId, tip: entering.from, away: { x: -x, y: -y } },
  ];
}

function paintStubs(
  surface: Surface,
  context: InkContext,
  arrows: LaidArrow[],
  wanted: (cardId: string) => boolean,
  raised: boolean,
): StubMark[] {
  const marks: StubMark[] = [];
  for (const laid of arrows) {
    for (const stub of stubsOf(laid)) {
      if (!wanted(stub.atCardId)) continue;
      strokeArrow(surface.ctx, context, laid.arrow, { strokes: [stub.curve], widthWorld: laid.layout.widthWorld });
      const rect = paintStubName(surface, context, laid, stub);
      if (rect) marks.push({ arrowId: laid.arrow.id, cardId: stub.cardId, atCardId: stub.atCardId, raised, rect });
    }
  }
  return marks;
}

/** Writes the other card's title beyond the stub's tip and answers where; nothing when it would be too small. */
function paintStubName(
  { ctx, text }: Surface,
  { camera, viewport, titleOf }: InkContext,
  { arrow, layout }: LaidArrow,
  { cardId, tip, away }: Stub,
): Rect | undefined {
  const fontPx = Math.min(arrow.widthWorld, layout.widthWorld) * camera.zoom * stubName.fontOfWidth;
  if (fontPx < stubName.minFontPx) return undefined;
  text.setFont(fontPx, handWeight, fonts.hand);
  const name = fitText(text, titleOf(cardId) || "Untitled", stubName.maxEms * fontPx);
  const w = text.width(name);
  const strokePx = layout.widthWorld * camera.zoom;
  const screenTip = worldToScreen(camera, viewport, tip);
  const anchorX = screenTip.x + away.x * (stubName.gapX * fontPx + strokePx);
  const y = screenTip.y + away.y * (stubName.gapY * fontPx + strokePx);
  const x = Math.abs(away.x) < stubName.centredUnder ? anchorX - w / 2 : away.x > 0 ? anchorX : anchorX - w;
  setTextStyle(ctx, penColour(arrow.colour), "left", "middle");
  ctx.fillText(name, x, y);
  return { x, y: y - fontPx / 2, w, h: fontPx };
}
