import type { Plan, PlanItem } from "../../agent/plan";
import { goalCard, planAboutText, planItemSize, titleItemCard } from "../../agent/plan-cards";
import type { Card } from "../../model/card";
import { markdownCard } from "../../model/estimates";
import { type Point, type Rect, rectCentre, unionBounds } from "../../model/geometry";
import { widestMargin } from "../../model/group-outline";
import { newId } from "../../model/ids";
import { ARROW_WIDTH_PX, cardArrow, type Ink, putArrow } from "../../model/ink";
import { findFreeBlockSpot } from "../../model/placement";
import { linkCard } from "../../model/source-cards";
import { freeNotePath } from "../draft-naming";
import { type CaptureContext, FIT_MARGIN, ORIGIN } from "./context";
import type { Landing } from "./landing";
import type { Measuring } from "./measuring";
import { gapFor, obstacles, packed, packRects } from "./spots";

/** A card of a plan: the note about the plan has no item, and only notes and goals have a text. */
interface Entry {
  card: Card;
  item?: PlanItem;
  text?: string;
}

/** Lays a plan out as one titled group, in one undo step. */
export class PlanLanding {
  constructor(
    private readonly context: CaptureContext,
    private readonly landing: Landing,
    private readonly measuring: Measuring,
  ) {}

  /** Answers the number of cards added. */
  async add(plan: Plan, point: Point): Promise<number> {
    const { app, currentCanvasId, reportError } = this.context;
    const canvasId = currentCanvasId();
    const entries = await this.prepare(plan, canvasId).catch((error) => void reportError(error));
    const inOrder = plan.order.length > 0;
    const spot = entries && canvasId === currentCanvasId() && this.freeSpot(entries, point, inOrder);
    if (!spot) return 0;

    const cards = packed(
      entries.map(({ card }) => card),
      rectCentre(spot),
      inOrder,
    );
    const itemCards = cards.slice(cards.length - plan.items.length);
    app.addCards(cards, inOrder ? this.withArrows(plan, itemCards, spot) : undefined);
    app.titleAddedGroup((cards[0] as Card).id, plan.title);
    this.landing.startCluster(cards, "apart", inOrder);
    this.landing.show(cards);
    for (const { card, item } of entries) {
      if (item?.kind === "link") this.measuring.link(card, canvasId, item.url);
      else if (item?.kind === "title") this.measuring.findTitle(card, canvasId, item);
    }
    return cards.length;
  }

  /** Makes the cards and writes their texts. */
  private async prepare(plan: Plan, canvasId: string): Promise<Entry[]> {
    const { store, rates } = this.context;
    const entries: Entry[] = [];
    if (plan.about) {
      const text = planAboutText(plan);
      const path = await freeNotePath(store, canvasId, text);
      entries.push({ card: markdownCard(text, ORIGIN, { rates: rates(), contentPath: () => path }), text });
    }
    for (const item of plan.items) entries.push(await this.entryFor(item, canvasId));
    await Promise.all(entries.map(({ card, text }) => text && store.writeContent(canvasId, card, text)));
    return entries;
  }

  private async entryFor(item: PlanItem, canvasId: string): Promise<Entry> {
    if (item.kind === "link") return { card: linkCard(item.url, ORIGIN), item };
    if (item.kind === "title") return { card: titleItemCard(item), item };
    const text = `# ${item.title}\n`;
    const path = await freeNotePath(this.context.store, canvasId, text);
    return { card: goalCard(item, () => path), item, text };
  }

  /** A place with room for the sizes that the cards are likely to grow to. */
  private freeSpot(entries: Entry[], point: Point, inOrder: boolean): Rect | undefined {
    const expected = packRects(
      entries.map(({ card, item }) => (item && planItemSize(item)) ?? card.rect),
      point,
      inOrder,
    );
    const block = unionBounds(expected);
    return (
      block &&
      findFreeBlockSpot(block, point, obstacles(this.context.app.scene), gapFor(widestMargin(expected), "apart"))
    );
  }

  private withArrows(plan: Plan, itemCards: Card[], spot: Rect): Ink {
    const { app } = this.context;
    const widthWorld = ARROW_WIDTH_PX / app.zoomToFit(spot, FIT_MARGIN);
    return plan.order.reduce((ink, pair) => {
      const [from, to] = pair.map((index) => itemCards[index]);
      return from && to ? putArrow(ink, cardArrow(newId(), from.id, to.id, widthWorld)) : ink;
    }, app.scene.ink);
  }
}
