import type { Card } from "../../../model/card";
import type { Group, Scene } from "../../../model/scene";
import { buildScene, sceneCards, sceneRaise, sceneRemoveAll, sceneUpsert } from "../../../model/scene";
import { ChangeLog } from "./change-log";

interface PaintOrder {
  cards: Card[];
  slots: Map<string, number>;
}

/** The scene of the open canvas, and the only way in which its cards are changed. */
export class Board {
  scene: Scene = buildScene([], []);
  /** The cards that came, went or changed their rectangle since grouping last settled. */
  readonly disturbed = new Set<string>();
  /** Rises with every change of the cards or groups, so that the painter knows when its caches hold. */
  revision = 0;
  private cache: PaintOrder | undefined;
  private readonly log = new ChangeLog();

  constructor(private readonly invalidate: () => void) {}

  /** Bottom first. The list is kept up to date in place, so copy it to keep it. */
  get cards(): readonly Card[] {
    return this.paintOrder.cards;
  }

  get(id: string): Card | undefined {
    return this.scene.cards.get(id);
  }

  has(id: string): boolean {
    return this.scene.cards.has(id);
  }

  /** The distinct cards of `ids` that are on the canvas, in the order given. */
  pick(ids: Iterable<string>): Card[] {
    return [...new Set(ids)].flatMap((id) => this.get(id) ?? []);
  }

  pickInPaintOrder(ids: Iterable<string>): Card[] {
    const { slots } = this.paintOrder;
    return this.pick(ids).sort((a, b) => (slots.get(a.id) ?? 0) - (slots.get(b.id) ?? 0));
  }

  /** Every card in paint order, with `standIns` in the place of the cards of the same ids. */
  cardsWith(standIns: readonly Card[]): readonly Card[] {
    if (standIns.length === 0) return this.cards;
    const cards = [...this.cards];
    for (const card of standIns) {
      const slot = this.paintOrder.slots.get(card.id);
      if (slot !== undefined) cards[slot] = card;
    }
    return cards;
  }

  load(scene: Scene): void {
    this.scene = scene;
    this.cache = undefined;
    this.disturbed.clear();
    for (const id of scene.order) this.disturbed.add(id);
    this.changed();
    this.log.restart(this.revision);
  }

  /** The cards that came, went or changed after that revision; nothing when that is no longer known. */
  changedSince(revision: number): readonly string[] | undefined {
    return this.log.since(revision);
  }

  put(card: Card): void {
    this.insert(card);
    this.invalidate();
  }

  /** Like `put`, but leaves the repaint to the caller. */
  insert(card: Card): void {
    if (this.get(card.id)?.rect !== card.rect) this.disturbed.add(card.id);
    sceneUpsert(this.scene, card);
    this.revision++;
    this.log.note(card.id, this.revision);
    if (!this.cache) return;
    const slot = this.cache.slots.get(card.id) ?? this.cache.cards.length;
    this.cache.slots.set(card.id, slot);
    this.cache.cards[slot] = card;
  }

  remove(ids: readonly string[]): void {
    if (ids.length === 0) return;
    sceneRemoveAll(this.scene, ids);
    for (const id of ids) this.disturbed.add(id);
    this.cache = undefined;
    this.changed();
    for (const id of ids) this.log.note(id, this.revision);
  }

  raise(ids: ReadonlySet<string>): void {
    if (this.scene.order.slice(-ids.size).every((id) => ids.has(id))) return;
    sceneRaise(this.scene, ids);
    this.cache = undefined;
    this.invalidate();
  }

  showGroups(groups: readonly Group[]): void {
    this.scene.groups = new Map(groups.map((group) => [group.id, group]));
    this.changed();
  }

  private changed(): void {
    this.revision++;
    this.invalidate();
  }

  private get paintOrder(): PaintOrder {
    if (!this.cache) {
      const cards = sceneCards(this.scene);
      this.cache = { cards, slots: new Map(cards.map((card, slot) => [card.id, slot])) };
    }
    return this.cache;
  }
}
