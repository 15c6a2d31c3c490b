import type { Plan, PlanItem } from "../../agent/plan";
import { goalCard, planAboutText, planItemSize, titleItemCard } from "../../agent/plan-cards";
import type { Card } from "../../model/card";
import { readablePath } from "../../model/card-open";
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
import { PlanJournal, type PlanWrites } from "./plan-journal";
import { gapFor, obstacles, packed, packRects } from "./spots";

/** What a plan left on the canvas: its cards, and the title of the group that holds them all when one does. */
export interface LandedPlan {
  cards: number;
  group?: string;
}

const NOTHING_LANDED: LandedPlan = { cards: 0 };

/** A card of a plan: the note about the plan has no item, and only notes and goals have a text. */
interface Entry {
  card: Card;
  item?: PlanItem;
  text?: string;
}

/** Lays a plan out as one titled group, in one undo step. It lands whole or not at all, on the screen and on disk. */
export class PlanLanding {
  private readonly journal: PlanJournal;
  /** One plan at a time, as a canvas has one journal. */
  private landings: Promise<unknown> = Promise.resolve();

  constructor(
    private readonly context: CaptureContext,
    private readonly landing: Landing,
    private readonly measuring: Measuring,
  ) {
    this.journal = new PlanJournal(context.files, context.store);
  }

  /** Answers what landed: all of the plan's cards, or none when nothing of it is left. */
  add(plan: Plan, point: Point): Promise<LandedPlan> {
    const landed = this.landings.then(() => this.land(plan, point));
    this.landings = landed.catch(() => undefined);
    return landed;
  }

  async undoUnfinished(canvasIds: readonly string[]): Promise<void> {
    for (const canvasId of canvasIds) await this.journal.undoUnfinished(canvasId).catch(this.context.reportError);
  }

  private async land(plan: Plan, point: Point): Promise<LandedPlan> {
    const { app, store, currentCanvasId, reportError } = this.context;
    const canvasId = currentCanvasId();
    const entries = await this.prepare(plan, canvasId).catch((error) => void reportError(error));
    const inOrder = plan.order.length > 0;
    const spot = entries && canvasId === currentCanvasId() && this.freeSpot(entries, point, inOrder);
    if (!spot) return NOTHING_LANDED;

    const cards = packed(
      entries.map(({ card }) => card),
      rectCentre(spot),
      inOrder,
    );
    const itemCards = cards.slice(cards.length - plan.items.length);
    const ink = inOrder ? this.withArrows(plan, itemCards, spot) : undefined;
    const before = new Set(app.scene.ink.arrows.map(({ id }) => id));
    const writes: PlanWrites = {
      notes: entries.flatMap(({ card, text }) => (text === undefined ? [] : [readablePath(card) ?? ""])),
      cards: cards.map(({ id }) => id),
      arrows: (ink?.arrows ?? []).filter(({ id }) => !before.has(id)).map(({ id }) => id),
    };
    const texts = new Map(entries.map(({ card, text }) => [card.id, text]));
    if (!(await this.writeAll(canvasId, writes, cards, texts))) return NOTHING_LANDED;

    app.addCards(cards, ink);
    app.titleAddedGroup((cards[0] as Card).id, plan.title);
    const group = [...app.scene.groups.values()].find(({ cardIds }) => cardIds.includes((cards[0] as Card).id));
    // The cards and their texts are all on disk: what the plan adds now, the autosave writes too.
    await Promise.all([group && store.saveGroup(canvasId, group), ink && store.saveInk(canvasId, app.scene.ink)])
      .then(() => this.journal.end(canvasId))
      .catch(reportError);

    this.landing.startCluster(cards, "apart", inOrder);
    this.landing.show(cards);
    for (const { card, item } of entries) {
      if (item?.kind === "link") this.measuring.link(card, canvasId, item.url);
      else if (item?.kind === "title") this.measuring.findTitle(card, canvasId, item);
    }
    const whole = group && cards.every(({ id }) => group.cardIds.includes(id));
    return { cards: cards.length, ...(whole && { group: group.title }) };
  }

  /** The journal first, then the texts and cards. Answers false, with nothing left of them, when any write failed. */
  private async writeAll(
    canvasId: string,
    writes: PlanWrites,
    cards: Card[],
    texts: Map<string, string | undefined>,
  ): Promise<boolean> {
    const { store, currentCanvasId, reportError } = this.context;
    try {
      await this.journal.begin(canvasId, writes);
    } catch (error) {
      reportError(error);
      return false;
    }
    try {
      await Promise.all(
        cards.map(async (card) => {
          const text = texts.get(card.id);
          if (text !== undefined) await store.writeContent(canvasId, card, text);
          await store.saveCard(canvasId, card);
        }),
      );
      if (canvasId !== currentCanvasId()) throw new Error("Another canvas was opened while the plan was written");
      return true;
    } catch (error) {
      reportError(error);
      await this.journal
        .takeBack(canvasId, writes)
        .then(() => this.journal.end(canvasId))
        .catch(reportError);
      return false;
    }
  }

  /** Makes the cards and chooses the names of their texts, which are written when the plan lands. */
  private async prepare(plan: Plan, canvasId: string): Promise<Entry[]> {
    const { store, rates } = this.context;
    const entries: Entry[] = [];
    // A lone card makes no group, which would leave the plan without its title: the plan's note then holds it.
    if (plan.about || plan.items.length === 1) {
      const text = plan.about ? planAboutText(plan) : `# ${plan.title}\n`;
      const path = await freeNotePath(store, canvasId, text);
      entries.push({ card: markdownCard(text, ORIGIN, { rates: rates(), contentPath: () => path }), text });
    }
    for (const item of plan.items) entries.push(await this.entryFor(item, canvasId));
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
