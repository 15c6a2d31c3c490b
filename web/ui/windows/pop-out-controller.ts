import { sameRect } from "../../model/geometry";
import { withProgress } from "../../model/progress";
import { buildScene } from "../../model/scene";
import { CanvasController } from "../canvas/controller/canvas-controller";
import type { CardFace } from "../canvas/controller/canvas-events";
import { loadMarkdownParser } from "../kit/markdown/parser";
import { popOutCamera, popOutSize } from "./pop-out-size";
import type { PopOutAction, PopOutCardMessage } from "./window-messages";

const PROGRESS_INTERVAL_MS = 150;

/** The canvas of a card window: one card that never moves. What the user does to it is sent to the main window. */
export class PopOutController extends CanvasController {
  /** Runs from one sent progress value until the next may be sent. */
  private progressPause: ReturnType<typeof setTimeout> | undefined;
  private pendingProgress: number | undefined;

  constructor(
    stage: HTMLElement,
    private readonly send: (action: PopOutAction) => void,
  ) {
    super(stage, { transparent: true, detailLevel: "near" });
  }

  show({ card, inNow }: PopOutCardMessage): void {
    const camera = popOutCamera(card.rect, popOutSize(card.rect));
    const shown = this.scene.cards.get(card.id);
    const nowIds = inNow ? [card.id] : [];
    if (!shown) {
      this.loadScene(buildScene([card], [], nowIds), camera);
      return;
    }
    // The main window has not heard of a value that is held back, and would pull the slider from under the pointer.
    this.replaceCard(this.pendingProgress === undefined ? card : withProgress(card, this.pendingProgress));
    this.setNowIds(nowIds);
    if (!sameRect(shown.rect, card.rect)) this.setCamera(camera);
  }

  override toggleUnit(id: string, unitId: string): void {
    super.toggleUnit(id, unitId);
    this.send({ kind: "toggleUnit", unitId });
  }

  override setProgress(id: string, fraction: number): void {
    super.setProgress(id, fraction);
    this.pendingProgress = fraction;
    if (this.progressPause === undefined) this.sendProgress();
  }

  override endGesture(): void {
    super.endGesture();
    this.sendProgress();
    this.send({ kind: "endGesture" });
  }

  override setDone(id: string, done: boolean): void {
    super.setDone(id, done);
    this.send({ kind: "setDone", done });
  }

  override setNow(_ids: Iterable<string>, add: boolean): void {
    this.send({ kind: "setNow", inNow: add });
  }

  override async tickTask(_id: string, index: number, shown: string): Promise<string> {
    this.send({ kind: "tickTask", index, shown });
    return (await loadMarkdownParser()).toggleTask(shown, index) ?? shown;
  }

  override openContent(): void {
    this.send({ kind: "open" });
  }

  override openCard(_id: string, face: CardFace = "content"): void {
    this.send({ kind: "show", face });
  }

  override editUnits(id: string): void {
    this.openCard(id);
  }

  override editContent(id: string): void {
    this.openCard(id);
  }

  override flyTo(): void {}

  private sendProgress(): void {
    const fraction = this.pendingProgress;
    clearTimeout(this.progressPause);
    this.progressPause = this.pendingProgress = undefined;
    if (fraction === undefined) return;
    this.send({ kind: "setProgress", fraction });
    this.progressPause = setTimeout(() => this.sendProgress(), PROGRESS_INTERVAL_MS);
  }
}
