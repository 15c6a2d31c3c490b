import type { Card } from "../../../model/card";
import { type GroupSummary, groupSummary, groupTotals } from "../../../model/card-texts";
import { inflateRect, type Rect, rectsOverlap, sameRect, unionBounds } from "../../../model/geometry";
import { type GroupOutline, groupMargin, type OutlineStyle, outlineOfGroup } from "../../../model/group-outline";
import type { Group, Scene } from "../../../model/scene";

/** What is known of one group as long as its cards stay as they are. The costly parts wait until it is in view. */
export interface GroupShape {
  group: Group;
  cards: Card[];
  cardBounds: Rect;
  outlineBounds: Rect;
  outline?: { style: OutlineStyle; value: GroupOutline | undefined };
  summary?: GroupSummary;
}

export interface SceneChanges {
  sceneRevision: number;
  cardsChangedSince(revision: number): readonly string[] | undefined;
}

/** The shapes of a scene's groups, rebuilt only for the groups whose cards changed. */
export class GroupShapes {
  private shapes = new Map<string, GroupShape>();
  private scene: Scene | undefined;
  private revision = 0;
  /** The ids of the groups with a shape that name each card, whether it is on the scene or not. */
  private groupsOfCard = new Map<string, string[]>();

  /** In the scene's order. A group with fewer than two cards on the scene has no shape. */
  overlapping(scene: Scene, { sceneRevision, cardsChangedSince }: SceneChanges, view: Rect): GroupShape[] {
    if (scene !== this.scene) this.refresh(scene, sceneRevision, undefined);
    else if (sceneRevision !== this.revision) this.refresh(scene, sceneRevision, cardsChangedSince(this.revision));
    const inView: GroupShape[] = [];
    for (const shape of this.shapes.values()) if (rectsOverlap(shape.outlineBounds, view)) inView.push(shape);
    return inView;
  }

  /** With the changed cards known, a group that is the same record and holds none of them keeps its shape unchecked. */
  private refresh(scene: Scene, revision: number, changed: readonly string[] | undefined): void {
    const touched = new Set(changed?.flatMap((id) => this.groupsOfCard.get(id) ?? []));
    const shapes = new Map<string, GroupShape>();
    if (!changed) this.groupsOfCard = new Map();
    for (const group of scene.groups.values()) {
      const known = this.shapes.get(group.id);
      const settled = changed
        ? known?.group === group && !touched.has(group.id)
        : known && isCurrent(known, group, scene);
      const shape = settled ? known : shapeOf(group, scene, known);
      if (!shape) continue;
      shape.group = group;
      if (!settled || !changed) this.noteCards(shape);
      shapes.set(group.id, shape);
    }
    this.shapes = shapes;
    this.scene = scene;
    this.revision = revision;
  }

  private noteCards({ group }: GroupShape): void {
    for (const id of group.cardIds) {
      const groups = this.groupsOfCard.get(id);
      if (!groups) this.groupsOfCard.set(id, [group.id]);
      else if (!groups.includes(group.id)) groups.push(group.id);
    }
  }
}

export function outlineOf(shape: GroupShape, style: OutlineStyle): GroupOutline | undefined {
  if (shape.outline?.style !== style) {
    const rects = shape.cards.map((card) => card.rect);
    shape.outline = { style, value: outlineOfGroup(rects, style) };
  }
  return shape.outline.value;
}

export function summaryOf(shape: GroupShape, scene: Scene): GroupSummary {
  shape.summary ??= groupSummary(groupTotals(scene, shape.group));
  return shape.summary;
}

function isCurrent({ cards }: GroupShape, { cardIds }: Group, scene: Scene): boolean {
  return cards.length === cardIds.length && cardIds.every((id, index) => scene.cards.get(id) === cards[index]);
}

function shapeOf(group: Group, scene: Scene, earlier: GroupShape | undefined): GroupShape | undefined {
  const cards = group.cardIds.flatMap((id) => scene.cards.get(id) ?? []);
  const rects = cards.map((card) => card.rect);
  const cardBounds = unionBounds(rects);
  const outlineBounds = unionBounds(rects.map((rect) => inflateRect(rect, groupMargin(rect))));
  if (cards.length < 2 || !cardBounds || !outlineBounds) return undefined;
  const unmoved =
    earlier?.cards.length === rects.length &&
    earlier.cards.every((card, index) => sameRect(card.rect, rects[index] as Rect));
  return { group, cards, cardBounds, outlineBounds, outline: unmoved ? earlier.outline : undefined };
}
