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

  /** Answers the cards as they landed. With a rule they are also selected and brought into view. */
  land(cards: readonly Card[], point: Point, rule?: Placement): Card[] {
    const [first] = cards;
    if (!first) return [];
    const landed = packed(cards, rule ? rectCentre(spotFor(this.app.scene, first.rect, point, rule)) : point);
    this.app.addCards(landed);
    this.startCluster(landed, "together", false);
    if (!rule) return landed;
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
    if (wasInView) this.fit([...cluster.rects.values()]);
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
    const rects = packRects([...cluster.rects.values()], centre, cluster.inOrder);
    const block = unionBounds(rects) ?? card.rect;
    const others = obstacles(scene, [...cluster.rects.keys()]);
    const gap = gapFor(widestMargin(rects), cluster.spacing);
    const spot = keepsClear(block, others, gap) ? block : findFreeBlockSpot(block, rectCentre(block), others, gap);
    return [...cluster.rects].flatMap(([id, recorded], index) => {
      const laid = rects[index] ?? recorded;
      const rect = { ...laid, x: laid.x + spot.x - block.x, y: laid.y + spot.y - block.y };
      cluster.rects.set(id, rect);
      const member = id === card.id ? card : sameRect(rect, recorded) ? undefined : scene.cards.get(id);
      return member ? [{ ...member, rect }] : [];
    });
  }

  private fit(rects: Rect[]): void {
    const bounds = unionBounds(rects);
    if (bounds) this.app.fitRect(bounds, FIT_MARGIN);
  }
}
