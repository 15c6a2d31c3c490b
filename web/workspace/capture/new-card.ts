import type { Card } from "../../model/card";
import { drawnCard, markdownCard, withWrittenText } from "../../model/estimates";
import { type Point, type Rect, rectCentre } from "../../model/geometry";
import { singleUrl } from "../../model/links";
import { markdownTitle } from "../../model/markdown";
import { draftPath } from "../../store/layout";
import { markRoute } from "../../update/usage-marks";
import { type CaptureContext, liveCard, ORIGIN, RESIZE_MS, viewCentre } from "./context";
import { type Placement, settled, spotFor } from "./spots";

/** Where a new card goes, and by which rule it makes room. */
export interface Place {
  centre: Point;
  rule: Placement;
}

interface FreshCard {
  id: string;
  canvasId: string;
  text: string;
  drawn: boolean;
  placement: Placement;
}

const NEAR_TOGETHER: Placement = { kind: "near", spacing: "together" };

/** The one new card that the user is writing in. */
export class NewCard {
  private fresh: FreshCard | undefined;

  constructor(
    private readonly context: CaptureContext,
    /** Turns the card into a link card, when all that it holds is an address. */
    private readonly toLink: (url: string) => void,
  ) {
    context.app.onContentChange((card, text) => this.typed(card, text));
  }

  get id(): string | null {
    if (this.fresh && !liveCard(this.context, this.fresh.canvasId, this.fresh.id)) this.fresh = undefined;
    return this.fresh?.id ?? null;
  }

  get text(): string {
    return this.fresh?.text ?? "";
  }

  addBlank(point?: Point): Promise<Card | undefined> {
    const { app, rates } = this.context;
    const card = markdownCard("", ORIGIN, { rates: rates(), contentPath: draftPath });
    const { centre, rule } = this.newPlacement(point);
    return this.addNew({ ...card, rect: spotFor(app.scene, card.rect, centre, rule) }, rule, false);
  }

  addDrawn(rect: Rect): Promise<Card | undefined> {
    markRoute("drawn");
    return this.addNew(drawnCard(rect, { contentPath: draftPath }), NEAR_TOGETHER, true);
  }

  /** Withdraws the card, so that another can take its place. */
  takeNewCard(): Place | undefined {
    const { fresh, context } = this;
    const card = fresh && liveCard(context, fresh.canvasId, fresh.id);
    if (!card) return undefined;
    this.fresh = undefined;
    if (!context.app.retractAdded(card.id)) context.app.removeCard(card.id);
    return { centre: rectCentre(card.rect), rule: fresh.placement };
  }

  /** Answers whether the end of the writing is dealt with; when not, the card follows its text like any other. */
  end(card: Card, text: string): boolean {
    const { fresh } = this;
    const { app, rates } = this.context;
    if (fresh?.id !== card.id) return false;
    const url = singleUrl(text);
    if (url) {
      this.toLink(url);
      return true;
    }
    this.fresh = undefined;
    if (!text.trim()) return !fresh.drawn && app.retractAdded(card.id);
    app.nameAdded(card.id, markdownTitle(text));
    if (fresh.drawn) return false;
    markRoute("written");
    app.animateCardTo(settled(app.scene, withWrittenText(card, text, rates()), fresh.placement), RESIZE_MS);
    return true;
  }

  private newPlacement(point?: Point): Place {
    const { app } = this.context;
    if (point) return { centre: point, rule: NEAR_TOGETHER };
    const [hostId = ""] = app.selectedIds.size === 1 ? app.selectedIds : [];
    const host = app.scene.cards.get(hostId);
    if (host) return { centre: rectCentre(host.rect), rule: { kind: "beside", hostId } };
    return { centre: viewCentre(app), rule: { kind: "near", spacing: "apart" } };
  }

  private async addNew(card: Card, placement: Placement, drawn: boolean): Promise<Card | undefined> {
    const { app, store, currentCanvasId, reportError } = this.context;
    const canvasId = currentCanvasId();
    try {
      await store.writeContent(canvasId, card, "");
    } catch (error) {
      reportError(error);
      return undefined;
    }
    if (canvasId !== currentCanvasId()) return undefined;
    app.addCard(card);
    this.fresh = { id: card.id, canvasId, text: "", drawn, placement };
    return card;
  }

  private typed(card: Card, text: string): void {
    const { fresh } = this;
    if (fresh?.id !== card.id) return;
    const url = fresh.text.trim() ? undefined : singleUrl(text);
    fresh.text = text;
    // The editor is still in the middle of the change that it is reporting.
    if (url) queueMicrotask(() => this.fresh === fresh && this.toLink(url));
  }
}
