import type { Plan } from "../../agent/plan";
import { type TitlePick, titleLinkCard } from "../../content/lookup/title-search";
import { resolveFile } from "../../content/resolve-file";
import { type Fetcher, webFetch } from "../../content/web-fetch";
import { canBecomeCard, findAttachment, linkAttachment } from "../../model/attachments";
import type { Card } from "../../model/card";
import { markdownCard } from "../../model/estimates";
import { fileTypeOf } from "../../model/file-types";
import { type Point, type Rect, rectCentre } from "../../model/geometry";
import { togetherSpacing } from "../../model/group-outline";
import { fileCard, linkCard } from "../../model/source-cards";
import { FILES_FOLDER } from "../../store/layout";
import { stepLabel } from "../../store/step-label";
import { markRoute } from "../../update/usage-marks";
import { freeNotePath } from "../draft-naming";
import { attachFiles } from "./attaching";
import { CardUpdates } from "./card-updates";
import { type CaptureContext, liveCard, ORIGIN } from "./context";
import { Landing } from "./landing";
import { BackgroundLookups } from "./lookups";
import { Measuring } from "./measuring";
import { NewCard } from "./new-card";
import { type LandedPlan, PlanLanding } from "./plan-landing";
import { onFreeCanvas, type Placement } from "./spots";

/** The centre for a new card just right of another, close enough to join its group. */
function pointRightOf(host: Rect, rect: Rect): Point {
  return { x: host.x + host.w + togetherSpacing(host, rect) + rect.w / 2, y: rectCentre(host).y };
}

/** Turns what the user brings onto the canvas into cards. A card shows at once, and takes its real size when it is measured. */
export class CardCapture {
  private sharedFetcher: Fetcher | undefined;
  private readonly landing: Landing;
  private readonly lookups: BackgroundLookups;
  private readonly measuring: Measuring;
  private readonly plans: PlanLanding;
  private readonly newCard: NewCard;

  constructor(private readonly context: CaptureContext) {
    const fetcher = () => this.fetcher();
    const updates = new CardUpdates(context, fetcher);
    this.landing = new Landing(context.app);
    this.lookups = new BackgroundLookups(context, updates, fetcher);
    this.measuring = new Measuring(context, this.landing, updates, this.lookups, fetcher);
    this.plans = new PlanLanding(context, this.landing, this.measuring);
    this.newCard = new NewCard(context, (url) => this.newCardToLink(url));
  }

  fetcher(): Fetcher {
    this.sharedFetcher ??= webFetch();
    return this.sharedFetcher;
  }

  // Cards from addresses, titles, texts and files

  fromUrls(urls: readonly string[], point: Point, placement?: Placement): void {
    markRoute("link");
    const canvasId = this.context.currentCanvasId();
    for (const card of this.landing.land(
      urls.map((url) => linkCard(url, ORIGIN)),
      point,
      placement,
    )) {
      if (card.source.kind === "link") this.measuring.link(card, canvasId, card.source.url);
    }
  }

  addTitle(pick: TitlePick, point: Point, placement?: Placement): void {
    const card = titleLinkCard(pick.item, ORIGIN);
    this.landing.land([card], point, placement);
    this.measuring.finish(card, this.context.currentCanvasId(), (fetcher) => pick.resolve(fetcher));
  }

  replaceWithTitle(cardId: string, pick: TitlePick): void {
    const { app, currentCanvasId } = this.context;
    const before = app.scene.cards.get(cardId);
    if (!before) return;
    const { cover: _dropped, ...kept } = before;
    const { source } = titleLinkCard(pick.item, ORIGIN);
    const after: Card = { ...kept, type: pick.item.kind, source, estimate: { kind: "pending" } };
    app.replaceCard(after);
    app.recordStep(stepLabel("replace", [before]), [{ id: cardId, before, after }]);
    this.measuring.finish(after, currentCanvasId(), (fetcher) => pick.resolve(fetcher));
  }

  async addMarkdown(text: string, point: Point): Promise<void> {
    const { app, store, currentCanvasId, rates, reportError } = this.context;
    const canvasId = currentCanvasId();
    markRoute("text");
    try {
      const path = await freeNotePath(store, canvasId, text);
      const card = markdownCard(text, point, { rates: rates(), contentPath: () => path });
      await store.writeContent(canvasId, card, text);
      if (canvasId !== currentCanvasId()) return;
      app.addCard({ ...card, rect: onFreeCanvas(app.scene, card.rect) });
      app.setSelection([card.id]);
    } catch (error) {
      reportError(error);
    }
  }

  /** Answers the number of cards added. */
  async fromPlan(plan: Plan, point: Point): Promise<number> {
    return (await this.plans.add(plan, point)).cards;
  }

  /** Answers what the plan left on the canvas. */
  landPlan(plan: Plan, point: Point): Promise<LandedPlan> {
    return this.plans.add(plan, point);
  }

  /** Takes away the plans that the program left half-written. Failures are reported. */
  undoUnfinishedPlans(canvasIds: readonly string[]): Promise<void> {
    return this.plans.undoUnfinished(canvasIds);
  }

  /** Resolves when the cards have landed; each file is stored and measured after that. */
  async fromFiles(files: readonly File[], point: Point, placement?: Placement): Promise<void> {
    const { store, currentCanvasId, reportError } = this.context;
    const canvasId = currentCanvasId();
    markRoute("file");
    const imports = [];
    for (const file of files) {
      const type = fileTypeOf(file.name);
      if (!type) continue;
      const path = await store.freeFilePath(canvasId, FILES_FOLDER, file.name);
      imports.push({ file, type, path, card: fileCard(file.name, type, path, ORIGIN) });
    }
    const skipped = files.length - imports.length;
    if (skipped > 0) reportError(new Error(`${skipped} file(s) of an unsupported type were skipped`));
    if (canvasId !== currentCanvasId()) return;
    this.landing.land(
      imports.map(({ card }) => card),
      point,
      placement,
    );
    for (const { file, type, path, card } of imports) {
      this.measuring.finish(card, canvasId, async () => {
        await store.writeAsset(canvasId, path, file);
        return resolveFile(file, type);
      });
    }
  }

  // The card being written

  addBlank(point?: Point): Promise<Card | undefined> {
    return this.newCard.addBlank(point);
  }

  addDrawn(rect: Rect): Promise<Card | undefined> {
    return this.newCard.addDrawn(rect);
  }

  get newCardId(): string | null {
    return this.newCard.id;
  }

  get newCardText(): string {
    return this.newCard.text;
  }

  isBlankNewCard(id: string): boolean {
    return id === this.newCardId && !this.newCardText.trim();
  }

  newCardToTitle(pick: TitlePick): void {
    const place = this.newCard.takeNewCard();
    if (!place) return;
    markRoute("title-search");
    this.addTitle(pick, place.centre, place.rule);
  }

  newCardToFiles(files: readonly File[]): void {
    const place = this.newCard.takeNewCard();
    if (place) this.fromFiles(files, place.centre, place.rule).catch(this.context.reportError);
  }

  newCardToLink(url: string): void {
    const place = this.newCard.takeNewCard();
    if (place) this.fromUrls([url], place.centre, place.rule);
  }

  /** False for any card but the one being written, and when that one is left to follow its text like any other. */
  endNewCard(card: Card, text: string): boolean {
    return this.newCard.end(card, text);
  }

  // Attachments

  attachFiles(cardId: string, files: readonly File[]): Promise<void> {
    return attachFiles(this.context, cardId, files);
  }

  attachUrls(cardId: string, urls: readonly string[]): void {
    this.context.app.attach(
      cardId,
      urls.map((url) => linkAttachment(url)),
    );
  }

  /** Turns an attachment into a card of its own, beside the card that had it. */
  async makeCard(cardId: string, attachmentId: string): Promise<void> {
    const { app, store, currentCanvasId, reportError } = this.context;
    const canvasId = currentCanvasId();
    const card = app.scene.cards.get(cardId);
    const attachment = card && findAttachment(card, attachmentId);
    if (!attachment || attachment.kind === "note" || !canBecomeCard(attachment)) return;
    if (attachment.kind === "link") {
      app.removeAttachment(cardId, attachmentId);
      return this.fromUrls([attachment.url], pointRightOf(card.rect, linkCard(attachment.url, ORIGIN).rect));
    }
    const { name, path } = attachment;
    const type = fileTypeOf(name);
    const bytes = await store.readAsset(canvasId, path);
    if (!bytes) return reportError(new Error(`The attached file is missing: ${name}`));
    const host = liveCard(this.context, canvasId, cardId);
    if (!type || !host || !findAttachment(host, attachmentId)) return;
    app.removeAttachment(cardId, attachmentId);
    const file = new File([bytes as Uint8Array<ArrayBuffer>], name);
    await this.fromFiles([file], pointRightOf(host.rect, fileCard(name, type, path, ORIGIN).rect));
  }

  // Background work on cards that are already there

  /** Measures those of the cards that are pending with nothing under way for them. */
  resumePending(canvasId: string, cards: readonly Card[]): void {
    for (const card of cards) this.measuring.resume(card, canvasId);
  }

  fillDetails(canvasId: string, cards: readonly Card[]): Promise<void> {
    return this.lookups.fillDetails(canvasId, cards);
  }

  refreshYouTube(canvasId: string, cards: readonly Card[]): Promise<void> {
    return this.lookups.refreshYouTube(canvasId, cards);
  }
}
