import { type Camera, rectToScreen, type Viewport } from "../../../model/camera";
import type { Card } from "../../../model/card";
import { type DetailLevel, hasDomFace } from "../../../model/detail-levels";
import { rectsOverlap } from "../../../model/geometry";
import { el } from "../../kit/dom";
import type { DoneMarkMotion } from "../paint/done-mark";
import type { FaceHost } from "./face-host";
import { NearCard } from "./near-card";
import { TypeAhead } from "./type-ahead";

/** An editor that was asked for before its card had a face. */
type PendingEditor = { id: string } & (
  | { kind: "units" }
  | { kind: "content"; placeholder: string | undefined; typeAhead: TypeAhead }
);

/** Keeps a DOM face over every card that is large on screen, and the lift canvas in its place among them. */
export class NearLayer {
  readonly element: HTMLElement;
  private readonly mounted = new Map<string, NearCard>();
  private resizingId: string | undefined;
  private pendingEditor: PendingEditor | undefined;
  private liftStack = 0;

  constructor(
    stage: HTMLElement,
    private readonly host: FaceHost,
    private readonly invalidate: () => void,
    private readonly liftLayer: HTMLElement,
  ) {
    this.element = el("div", "near-layer", liftLayer);
    stage.append(this.element);
    // Texts are plain files, which the user may have changed in another program meanwhile.
    window.addEventListener("focus", () => {
      for (const face of this.mounted.values()) face.reload();
    });
  }

  /** `visible` is in paint order, with the lifted cards last. */
  update(
    visible: readonly Card[],
    levelOf: (id: string) => DetailLevel | undefined,
    isLifted: (id: string) => boolean,
    camera: Camera,
    viewport: Viewport,
    nowIds: ReadonlySet<string>,
    outIds: ReadonlySet<string>,
    doneMarkOf: (id: string) => DoneMarkMotion,
  ): void {
    if (this.pendingEditor?.kind === "content" && this.pendingEditor.id !== this.host.selectedId) this.forgetPending();
    const toScreen = (card: Card) => rectToScreen(camera, viewport, card.rect);
    const met = new Set<string>();
    let stack = 0;
    let liftStack = 0;

    for (let index = 0; index < visible.length; index++) {
      const card = visible[index] as Card;
      const { id } = card;
      const level = levelOf(id);
      // A face being worked on stays at any zoom, so that keys typed meanwhile still reach it: a fly draws back on
      // its way to the editor, and a wheel turned meanwhile may leave the view further out.
      if (!hasDomFace(level) && !this.mounted.get(id)?.isWorkedOn) continue;
      met.add(id);
      const face = this.mounted.get(id) ?? this.mount(card);
      face.setCard(card);
      face.setSummary(level === "summary" && this.pendingEditor?.id !== id && !face.isWorkedOn);
      if (liftStack === 0 && isLifted(id)) liftStack = ++stack;
      face.stackAt(++stack);

      const rect = toScreen(card);
      face.place(rect);
      face.cutAway(rect, cardsOver(card, visible, index + 1, isLifted).map(toScreen));
      face.setLifted(isLifted(id));
      face.setResizing(id === this.resizingId);
      face.setInNow(nowIds.has(id));
      face.setOut(outIds.has(id));
      face.setDoneMark(doneMarkOf(id));
      if (face.isWriting && this.host.selectedId !== id) face.finishWriting();
      this.openPending(id, face);
    }

    for (const [id, face] of this.mounted) {
      if (met.has(id)) continue;
      // Out of view, a face being worked on stays while its card is selected: the keys typed meanwhile still reach it.
      if (face.isWorkedOn && this.host.selectedId === id) {
        face.place(toScreen(face.shownCard));
        continue;
      }
      this.mounted.delete(id);
      face.dispose();
    }
    this.stackLiftLayer(liftStack || stack + 1);
  }

  editUnits(id: string): void {
    this.request({ id, kind: "units" });
  }

  editContent(id: string, placeholder?: string): void {
    const face = this.mounted.get(id);
    if (face?.isWriting) face.focusWriter();
    else this.request({ id, kind: "content", placeholder, typeAhead: this.startTypeAhead(id) });
  }

  isWriting(id: string): boolean {
    return this.mounted.get(id)?.isWriting ?? false;
  }

  /** The card's text was changed elsewhere. */
  contentChanged(id: string): void {
    if (!this.isWriting(id)) this.mounted.get(id)?.reload();
  }

  /** Closes the card's writer, keeping its text. */
  finishWriting(id: string): void {
    if (this.pendingEditor?.id === id && this.pendingEditor.kind === "content") this.forgetPending();
    this.mounted.get(id)?.finishWriting();
  }

  /** The face of the card being resized hides its content from the next frame on. */
  setResizing(id: string | undefined): void {
    this.resizingId = id;
  }

  private mount(card: Card): NearCard {
    const face = new NearCard(card, this.host, this.invalidate);
    this.mounted.set(card.id, face);
    this.element.append(face.element);
    return face;
  }

  private stackLiftLayer(stack: number): void {
    if (stack === this.liftStack) return;
    this.liftStack = stack;
    this.liftLayer.style.zIndex = String(stack);
  }

  private startTypeAhead(id: string): TypeAhead {
    return new TypeAhead(this.element, this.host, id, () => this.finishWriting(id));
  }

  private request(editor: PendingEditor): void {
    this.forgetPending();
    this.pendingEditor = editor;
    const face = this.mounted.get(editor.id);
    if (face) this.openPending(editor.id, face);
    this.invalidate();
  }

  private openPending(id: string, face: NearCard): void {
    const pending = this.pendingEditor;
    if (pending?.id !== id) return;
    this.pendingEditor = undefined;
    if (pending.kind === "units") face.openEditor();
    else face.openWriter(pending.typeAhead.isOpen ? pending.typeAhead : this.startTypeAhead(id), pending.placeholder);
  }

  private forgetPending(): void {
    if (this.pendingEditor?.kind === "content") this.pendingEditor.typeAhead.close();
    this.pendingEditor = undefined;
  }
}

/** The cards from `start` on that overlap `card` on its own canvas. The lift canvas covers flat faces by itself. */
function cardsOver(card: Card, cards: readonly Card[], start: number, isLifted: (id: string) => boolean): Card[] {
  const lifted = isLifted(card.id);
  return cards.filter(
    (other, index) => index >= start && rectsOverlap(card.rect, other.rect) && isLifted(other.id) === lifted,
  );
}
