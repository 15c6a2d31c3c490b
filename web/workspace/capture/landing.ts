import { visibleWorldRect } from "../../model/camera";
import type { Card } from "../../model/card";
import { containsRect, type Point, type Rect, rectCentre, sameRect, unionBounds } from "../../model/geometry";
import { widestMargin } from "../../model/group-outline";
import { findFreeBlockSpot } from "../../model/placement";
import type { CaptureCanvas } from "../canvas-port";
import { FIT_MARGIN, RESIZE_MS } from "./context";
import {
  gapFor,
  keepsClear,
  obstacles,
  type Placement,
  packed,
  packRects,
  type Spacing,
  settled,
  spotFor,
} from "./spots";

/** The cards that came in one action, for as long as any of them waits for its measure. */
interface Cluster {
  /** The rectangle last laid out for each card, in the cards' order. */
  rects: Map<string, Rect>;
  spacing: Spacing;
  inOrder: boolean;
}

/** Puts new cards onto the canvas at their placeholder size, and makes room when their real size arrives. */
export class Landing {
  /** By the id of each card that still waits. */
  private readonly clusters = new Map<string, Cluster>();
  private readonly placements = new Map<string, Placement>();

  constructor(private readonly app: CaptureCanvas) {}

  /**
   * Answers the cards as they landed, on free canvas nearest to the point, and selected: what was selected before is
   * not what the user acts on next. With a rule they are also brought into view.
   */
  land(cards: readonly Card[], point: Point, rule?: Placement): Card[] {
    const [first] = cards;
    if (!first) return [];
    const { scene } = this.app;
    const laidOut = packed(cards, rule ? rectCentre(spotFor(scene, first.rect, point, rule)) : point);
    const landed = rule ? laidOut : clearOfCards(laidOut, obstacles(scene));
    this.app.addCards(landed);
    this.startCluster(landed, "together", false);
    if (!rule) {
      this.app.setSelection(landed.map(({ id }) => id));
      return landed;
    }
    if (landed.length === 1) this.placements.set(first.id, rule);
    this.show(landed);
    return landed;
  }

  startCluster(cards: readonly Card[], spacing: Spacing, inOrder: boolean): void {
    const cluster = { rects: new Map(cards.map(({ id, rect }) => [id, rect])), spacing, inOrder };
    for (const card of cards) if (card.estimate.kind === "pending") this.clusters.set(card.id, cluster);
  }

  show(cards: readonly Card[]): void {
    this.app.setSelection(cards.map(({ id }) => id));
    this.fit(cards.map(({ rect }) => rect));
  }

  /** Animates a card on the open canvas to its measured size, and the cards that came with it to their new places. */
  grow(measured: Card): void {
    const { app } = this;
    const rule = this.placements.get(measured.id);
    const cluster = this.clusters.get(measured.id);
    this.forget(measured.id);
    const card = rule ? settled(app.scene, measured, rule) : measured;
    if (!cluster) {
      app.animateCardTo(card, RESIZE_MS);
      return;
    }
    for (const id of cluster.rects.keys()) if (!app.scene.cards.has(id)) cluster.rects.delete(id);
    const before = unionBounds([...cluster.rects.values()]) ?? card.rect;
    const wasInView = containsRect(visibleWorldRect(app.camera, app.viewport), before);
    // A card on its own stays where its rule, or the user meanwhile, has put it.
    const centre = rectCentre(cluster.rects.size > 1 ? before : card.rect);
    for (const moved of this.repacked(cluster, card, centre)) app.animateCardTo(moved, RESIZE_MS);
    if (wasInView) this.keepInView([...cluster.rects.values()]);
  }

  /** For a card that waits no longer. */
  forget(cardId: string): void {
    this.placements.delete(cardId);
    this.clusters.delete(cardId);
  }

  /** Answers the card itself, and every other card of the cluster that has to move. */
  private repacked(cluster: Cluster, card: Card, centre: Point): Card[] {
    const { scene } = this.app;
    cluster.rects.set(card.id, card.rect);
    const laidOut = packRects([...cluster.rects.values()], centre, cluster.inOrder);
    const rects = clearOfOthers(laidOut, obstacles(scene, [...cluster.rects.keys()]), cluster.spacing);
    return [...cluster.rects].flatMap(([id, recorded], index) => {
      const rect = rects[index] ?? recorded;
      cluster.rects.set(id, rect);
      const member = id === card.id ? card : sameRect(rect, recorded) ? undefined : scene.cards.get(id);
      return member ? [{ ...member, rect }] : [];
    });
  }

  private fit(rects: Rect[]): void {
    const bounds = unionBounds(rects);
    if (bounds) this.app.fitRect(bounds, FIT_MARGIN);
  }

  /** Follows cards that grew or moved out of view, zooming out when they need it but never in. */
  private keepInView(rects: Rect[]): void {
    const { app } = this;
    const bounds = unionBounds(rects);
    if (!bounds || containsRect(visibleWorldRect(app.camera, app.viewport), bounds)) return;
    const scale = Math.max(1, app.zoomToFit(bounds, FIT_MARGIN) / app.camera.zoom);
    const { x, y } = rectCentre(bounds);
    const [w, h] = [bounds.w * scale, bounds.h * scale];
    app.fitRect({ x: x - w / 2, y: y - h / 2, w, h }, FIT_MARGIN);
  }
}

/** The rectangles moved together, as one block, to the free spot nearest to where they were laid out. */
function clearOfOthers(rects: readonly Rect[], others: readonly Rect[], spacing: Spacing): Rect[] {
  const block = unionBounds(rects);
  if (!block) return [];
  const gap = gapFor(widestMargin(rects), spacing);
  const spot = keepsClear(block, others, gap) ? block : findFreeBlockSpot(block, rectCentre(block), others, gap);
  return rects.map((rect) => ({ ...rect, x: rect.x + spot.x - block.x, y: rect.y + spot.y - block.y }));
}

function clearOfCards(cards: readonly Card[], others: readonly Rect[]): Card[] {
  const rects = clearOfOthers(
    cards.map(({ rect }) => rect),
    others,
    "together",
  );
  return cards.map((card, index) => ({ ...card, rect: rects[index] ?? card.rect }));
}
